/*
 * Checks the volume arithmetic and group names of AudioMixer alone, with neither engine nor
 * device. Parameters are set in decibels, and Gain turns them into a factor by multiplying along
 * the route from a group up to Master. The tests rely on Master, Music and Sound being there from
 * the start and add further groups themselves.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "engine/audio/AudioMixer.h"

using engine::AudioMixer;

TEST(AudioMixerTest, DecibelsToGain) {
    struct Case {
        float dB;
        float gain;
    };
    // The gain is 10^(dB / 20), so -20 gives 0.1; from -80 down it is cut to 0.
    const Case cases[] = {{0, 1},   {-6, 0.501f}, {-20, 0.1f}, {6, 1.995f}, {-79.9f, 1.0e-4f},
                          {-80, 0}, {-200, 0}};
    for (const auto& c : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.dB), c.gain, 1e-3f) << c.dB;
}

TEST(AudioMixerTest, GainIsTheProductAlongTheRoute) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6));
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", -6));
    // Two steps of -6 dB: 0.501 * 0.501 = 0.251.
    EXPECT_NEAR(mixer.Gain("Music"), 0.251f, 1e-3f);
    EXPECT_NEAR(mixer.Gain("Sound"), 0.501f, 1e-3f);  // a sibling hears only the master
    EXPECT_NEAR(mixer.Gain("Master"), 0.501f, 1e-3f);
    EXPECT_NEAR(mixer.Gain("NoSuchGroup"), 0.501f, 1e-3f);  // plays through the master

    ASSERT_TRUE(mixer.AddGroup("SoundLoop", "Sound", "LoopVolume"));
    ASSERT_TRUE(mixer.SetFloat("SoundVolume", -80));
    EXPECT_EQ(mixer.Gain("SoundLoop"), 0);  // silence anywhere on the route silences it
    EXPECT_NEAR(mixer.Gain("Music"), 0.251f, 1e-3f);
}

TEST(AudioMixerTest, ParametersRejectUnknownNamesAndBadValues) {
    AudioMixer mixer;
    float value = 123;
    EXPECT_FALSE(mixer.SetFloat("Volume", 0));
    EXPECT_FALSE(mixer.GetFloat("Music", value));  // a group name is not a parameter
    // A failed GetFloat leaves the output as it was.
    EXPECT_EQ(value, 123);
    // NaN compares false with every limit, so clamping alone could let it through. It is refused
    // and the old value stays.
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_EQ(value, 0);

    struct Case {
        float set;
        float kept;
    };
    // Values out of range are accepted but clamped to the nearest limit.
    const Case cases[] = {{-3.5f, -3.5f}, {-500, AudioMixer::kSilenceDb}, {90, AudioMixer::kMaxDb}};
    for (const auto& c : cases) {
        ASSERT_TRUE(mixer.SetFloat("SoundVolume", c.set));
        ASSERT_TRUE(mixer.GetFloat("SoundVolume", value));
        EXPECT_EQ(value, c.kept) << c.set;
    }
}

TEST(AudioMixerTest, GroupsAreFoundByPathAndNamesStayUnique) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.AddGroup("SoundLoop", "Sound", ""));
    EXPECT_EQ(mixer.FindMatchingGroups("Music"), (std::vector<std::string>{"Music"}));
    EXPECT_EQ(mixer.FindMatchingGroups("Sound"), (std::vector<std::string>{"Sound", "SoundLoop"}));
    // Matching looks for the text anywhere in the full path. The trailing slash leaves out Sound
    // itself, whose path ends before it.
    EXPECT_EQ(mixer.FindMatchingGroups("Master/Sound/"), (std::vector<std::string>{"SoundLoop"}));
    EXPECT_TRUE(mixer.FindMatchingGroups("Voices").empty());

    // Refused in turn for a taken name, an unknown parent and a parameter already in use; a
    // refused group leaves nothing behind.
    EXPECT_FALSE(mixer.AddGroup("Music", "Master", ""));
    EXPECT_FALSE(mixer.AddGroup("Voices", "Nowhere", ""));
    EXPECT_FALSE(mixer.AddGroup("Voices", "Master", "MusicVolume"));
    EXPECT_FALSE(mixer.HasGroup("Voices"));
}
