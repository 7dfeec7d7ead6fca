/*
 * Checks what really plays on the SDL_mixer device when sources play, pause, stop and change
 * volume, and how the game behaves with no device at all. The device tests read the mixer's
 * channels directly instead of asking the engine, so they catch a source whose state and channel
 * have drifted apart. They share one long tone, made in the fixture's constructor, and are skipped
 * when no device opens. The last fixture asks for its audio only after the test has named a driver
 * that does not exist.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include "AudioFixture.h"

using namespace engine;
using audio_test::Tone;

namespace {
// A windowed context: the device opens (SDL's dummy driver when no sound card is there).
class AudioDeviceTest : public audio_test::AudioTest {
protected:
    AudioDeviceTest() : AudioTest(false) {
        // Without a device tone stays null, and SetUp then skips the test before its body can use
        // it.
        if (!audio().device()) return;
        // Long enough to be playing on the device for the whole test.
        tone = audio().AddClip(std::make_unique<AudioClip>("tone", Tone(44100 * 5), 1, 44100));
    }
    void SetUp() override {
        if (!audio().device()) GTEST_SKIP() << "no audio device, not even the dummy driver";
    }

    // The mixer volume (0..128) of every channel playing on the device.
    static std::vector<int> PlayingVolumes() {
        // An argument of -1 makes both mixer calls report a value without changing it. The result
        // is sorted because which channel a source gets is not part of what the tests promise.
        std::vector<int> out;
        for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
            if (Mix_Playing(i)) out.push_back(Mix_Volume(i, -1));
        std::sort(out.begin(), out.end());
        return out;
    }

    AudioClip* tone = nullptr;
};
}  // namespace

TEST_F(AudioDeviceTest, ChannelVolumesFollowSourceAndGroups) {
    AudioSource* music = AddSource("Music", tone);
    AudioSource* sound = AddSource("Sound", tone);
    music->setVolume(0.5f);
    music->Play();
    sound->Play();
    // Full volume is 128 in the mixer, so the music at 0.5 gives 64.
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{64, 128}));

    // -6.0206 dB is a factor of 0.5, which takes the music from 64 to 32.
    ASSERT_TRUE(audio().SetFloat("MusicVolume", -6.0206f));
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{32, 128}));  // the sound is not touched
    // -80 dB is a factor of 0.0001: even 128 comes to about 0.01, which ends as 0 in the mixer's
    // whole steps.
    ASSERT_TRUE(audio().SetFloat("MasterVolume", -80));
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{0, 0}));  // silent, still playing
    ASSERT_TRUE(audio().SetFloat("MasterVolume", 0));
    sound->setMute(true);
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{0, 32}));
    sound->setMute(false);
    // The one-shot takes a channel of its own at 0.25 * 128 = 32, beside the source's main sound
    // at 128.
    sound->PlayOneShot(tone, 0.25f);
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{32, 32, 128}));

    // Both channels left belong to the sound: its clip at 128 and its one-shot at 32. The music's
    // 32 is gone.
    sound->Pause();
    music->Stop();
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{32, 128}));  // paused channels stay taken
}

TEST_F(AudioDeviceTest, AChannelEndedOnTheDeviceServesTheNextSound) {
    AudioSource* first = AddSource("Sound", tone);
    AudioSource* second = AddSource("Sound", tone);
    // The first source is never told that its channel was halted. If its Stop still acted on that
    // channel number, it would silence the second source, and the count would be 0.
    first->Play();
    ASSERT_EQ(PlayingVolumes().size(), 1u);
    Mix_HaltChannel(-1);  // as when the device runs ahead of the frame clock
    second->Play();
    first->Stop();  // must not stop the successor on the same channel
    EXPECT_EQ(PlayingVolumes().size(), 1u);
    EXPECT_TRUE(second->isPlaying());
}

TEST_F(AudioDeviceTest, ChannelsGrowWhenAllAreBusy) {
    AudioSource* source = AddSource("Sound", tone);
    // SDL_mixer starts with 8 channels unless told otherwise, so 40 overlapping one-shots need
    // more to be allocated. One Stop on the source must end them all.
    for (int i = 0; i < 40; ++i) source->PlayOneShot(tone);
    EXPECT_EQ(PlayingVolumes().size(), 40u);
    source->Stop();
    EXPECT_TRUE(PlayingVolumes().empty());
}

TEST_F(AudioDeviceTest, LoadedFilesAreDecodedForTheDevice) {
    WriteWav("sounds/click", 4410, 22050, 2);
    WriteWav("music/theme", 44100, 44100, 2);
    AudioClip* click = audio().LoadClip("sounds/click");
    auto theme = audio().LoadClipAsync("music/theme");  // decoded on the loader's thread
    // A real-time bound, so that a load that never finishes fails the test instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!theme->isDone && std::chrono::steady_clock::now() < deadline) StepFrames(1);
    for (AudioClip* clip : {click, theme->clip}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_NE(clip->chunk(), nullptr);
        AddSource("Sound", clip)->Play();
    }
    // 4410 frames at 22050 Hz last 0.2 s.
    EXPECT_FLOAT_EQ(click->length(), 0.2f);
    EXPECT_EQ(PlayingVolumes().size(), 2u);
}

TEST_F(AudioDeviceTest, LongWavFilesStreamFromTheDiskOnAChannelOfTheirOwn) {
    WriteWav("music/long", 8000 * 12);  // twelve seconds
    AudioClip* music = audio().LoadClip("music/long");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->streamed());
    // A streamed clip has no decoded chunk in memory, yet its length is known and its volume
    // reaches the channel as usual.
    EXPECT_EQ(music->chunk(), nullptr);
    EXPECT_FLOAT_EQ(music->length(), 12);
    AudioSource* source = AddSource("Music", music);
    source->setVolume(0.5f);
    source->setLoop(true);
    source->Play();
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{64}));
    source->Stop();
    EXPECT_TRUE(PlayingVolumes().empty());
}

namespace {
class NoDeviceTest : public audio_test::AudioTest {
protected:
    NoDeviceTest() : AudioTest(false) {}
};
}  // namespace

TEST_F(NoDeviceTest, WithoutADeviceTheGameRunsSilentWithOneLogLine) {
    // The value is copied into a string because the pointer from getenv may no longer hold after
    // setenv. It is put back right after the device attempt, so later tests in this process find
    // their driver again.
    const char* set = getenv("SDL_AUDIODRIVER");
    std::optional<std::string> driver = set ? std::optional<std::string>(set) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio& silent = audio();
    if (driver)
        setenv("SDL_AUDIODRIVER", driver->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(silent.device(), nullptr);
    // The fixture's constructor emptied the log, so the one line here comes from the failed
    // opening.
    auto lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
    EXPECT_NE(lines[0].text.find("silent"), std::string::npos);

    // 800 samples at 8000 Hz last 0.1 s. With no device to end the sound, the stepped frames alone
    // must bring the source to its end.
    AudioClip* clip = silent.AddClip(std::make_unique<AudioClip>("beep", Tone(800), 1, 8000));
    AudioSource* source = AddSource("Sound", clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    StepFrames(6);
    EXPECT_FALSE(source->isPlaying());
}
