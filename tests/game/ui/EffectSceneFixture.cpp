// The effects are tested in the real playing scene, driven like the gameplay tests drive it;
// the fixture is theirs, built into this program too.
#include "game/gameplay/PlayingSceneFixture.cpp"
