#pragma once
#include <string>
#include <vector>
#include "engine/routine/Routine.h"
#include "support/EngineFixture.h"

namespace engine {
class AudioClip;
class AudioSource;
class Component;
class Node;
}  // namespace engine

namespace testing_support {

// An engine context with a component to host routines, and sounds made in memory. Without the
// build's generated sounds, only the sounds a test makes exist.
class AppTest : public EngineTest {
protected:
    explicit AppTest(bool generatedSounds = true);
    // Runs the routine on the host until it ends; the frames it took.
    int RunToEnd(engine::Routine routine);
    // A silent clip of that length under the path, found by every later load of the path.
    engine::AudioClip* AddClip(const std::string& path, float seconds);
    // The sources under a node that are playing now.
    static std::vector<engine::AudioSource*> Playing(engine::Node* under);

    engine::Component* host = nullptr;
};

}  // namespace testing_support
