/*
 * Checks the game's sounds in two ways: through the engine's audio loader, for presence and
 * length, and by reading the generated WAV files directly, for loudness, edges, loop seams and
 * pitch. SoundPaths and MusicPaths supply the names for both. ReadPcm turns a file into floats
 * that Peak and PitchHz measure, and reports an unreadable file as an empty Pcm, so tests check
 * for samples before using them.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

namespace {
// The sounds the game loads, by resource path.
std::vector<std::string> SoundPaths() {
    std::vector<std::string> paths = {
        "Sound/Complete Sound", "Sound/Gameover Sound",  "Sound/Bonus Sound",  "Sound/Buy Success",
        "Sound/Click Button",   "Sound/Collect Coin",    "Sound/Collect Key",  "Sound/Collect Piggy Coin",
        "Sound/Drop Block",     "Sound/Not Enough Coin", "Sound/Get Coin",     "Sound/Hammer",
        "Sound/Open Treasure",  "Sound/Popup Hide",      "Sound/Popup Show",   "Sound/Skill Swap",
        "Sound/Swap Blocks",    "Sound/Open Portal",     "Sound/Close Portal",
    };
    for (int i = 1; i <= 6; ++i) paths.push_back("Sound/Collect " + std::to_string(i));
    return paths;
}

std::vector<std::string> MusicPaths() {
    std::vector<std::string> paths;
    for (int i = 1; i <= 4; ++i) paths.push_back("Music/Gameplay Music " + std::to_string(i));
    return paths;
}

struct Pcm {
    int rate = 0;
    std::vector<float> samples;
};

// The samples of a mono 16-bit WAV as the build wrote it.
Pcm ReadPcm(const std::string& path) {
    // A file that can't be opened yields no bytes, which the header size check below turns into an
    // empty result.
    std::ifstream in(engine::EngineConfig{}.generatedAssetsDir / (path + ".wav"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Pcm pcm;
    if (bytes.size() < 44) return pcm;
    // Joins four little-endian bytes. Each goes through uint8_t first, because a negative char
    // would otherwise spread its sign bit over the higher bytes.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
               uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    };
    // In the plain 44-byte WAV header the sample rate stands at byte 24 and the samples start at
    // byte 44.
    pcm.rate = int(u32(24));
    // Stops before an odd last byte. Dividing by 32768 maps the 16-bit range to -1 up to just
    // under 1.
    for (size_t at = 44; at + 1 < bytes.size(); at += 2)
        pcm.samples.push_back(
            float(int16_t(uint16_t(uint8_t(bytes[at])) | uint16_t(uint8_t(bytes[at + 1])) << 8)) / 32768.f);
    return pcm;
}

// The fundamental of a stretch of sound: the shortest period whose self-similarity is near the
// best, so that a note is not taken for its lower octave.
double PitchHz(const Pcm& pcm, double from, double to) {
    // The samples must reach one longest lag past the end of the stretch. At 44100 Hz, a stretch
    // ending at 0.15 s needs 6615 + 441 = 7056 samples, or 0.16 s.
    size_t a = size_t(from * pcm.rate), b = size_t(to * pcm.rate);
    std::vector<double> similarity;
    // Periods to try, in samples: at 44100 Hz from 14 to 441, which is roughly 3000 Hz down to 100
    // Hz.
    int shortest = pcm.rate / 3000, longest = pcm.rate / 100;
    for (int lag = shortest; lag <= longest; ++lag) {
        double sum = 0, e1 = 0, e2 = 0;
        for (size_t i = a; i < b; ++i) {
            sum += pcm.samples[i] * pcm.samples[i + size_t(lag)];
            e1 += pcm.samples[i] * pcm.samples[i];
            e2 += pcm.samples[i + size_t(lag)] * pcm.samples[i + size_t(lag)];
        }
        // Dividing by both energies makes the score independent of loudness, so a fading note
        // still scores near 1 at its period. The small constant keeps silence from dividing by
        // zero.
        similarity.push_back(sum / std::sqrt(e1 * e2 + 1e-12));
    }
    double best = *std::max_element(similarity.begin(), similarity.end());
    // A tone with a period of 100 samples matches itself at 200 as well; taking the first local
    // peak within 90% of the best gives 441 Hz and not 220.5. The first and last lags lack a
    // neighbour and can't be chosen. With no peak the result is 0.
    for (size_t i = 1; i + 1 < similarity.size(); ++i)
        if (similarity[i] >= 0.9 * best && similarity[i] >= similarity[i - 1] &&
            similarity[i] >= similarity[i + 1])
            return double(pcm.rate) / double(int(i) + shortest);
    return 0;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

class SoundTableTest : public testing_support::EngineTest {};
}  // namespace

TEST_F(SoundTableTest, EveryClipOfTheTableLoadsAtAFittingLength) {
    auto& audio = engine().Single<engine::Audio>();
    for (const std::string& path : SoundPaths()) {
        engine::AudioClip* clip = audio.LoadClip(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->length(), 0.05f) << path;
        EXPECT_LT(clip->length(), 4.f) << path << ": a sound effect stays short";
    }
    for (const std::string& path : MusicPaths()) {
        engine::AudioClip* clip = audio.LoadClip(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GE(clip->length(), 60.f) << path;
    }
}

TEST_F(SoundTableTest, SoundsAreNeitherClippedNorSilentAndStartAndEndWithoutAClick) {
    std::vector<std::string> all = SoundPaths();
    for (const std::string& path : MusicPaths()) all.push_back(path);
    for (const std::string& path : all) {
        Pcm pcm = ReadPcm(path);
        ASSERT_FALSE(pcm.samples.empty()) << path;
        EXPECT_EQ(pcm.rate, 44100) << path;
        float peak = Peak(pcm.samples);
        EXPECT_LT(peak, 0.95f) << path;
        EXPECT_GT(peak, 0.3f) << path;
        // Only effects must begin and end near zero. Music repeats, so its last sample has to meet
        // its first instead, which the seam test checks.
        if (path.starts_with("Sound/")) {
            EXPECT_LT(std::abs(pcm.samples.front()), 0.01f) << path;
            EXPECT_LT(std::abs(pcm.samples.back()), 0.01f) << path;
        }
    }
}

TEST_F(SoundTableTest, MusicLoopsWithoutAJumpAtTheSeam) {
    for (const std::string& path : MusicPaths()) {
        Pcm pcm = ReadPcm(path);
        ASSERT_GT(pcm.samples.size(), 2u) << path;
        // The largest step between neighbouring samples inside the track is the yardstick.
        float largest = 0;
        for (size_t i = 1; i < pcm.samples.size(); ++i)
            largest = std::max(largest, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
        // The step from the last sample back to the first may be at most a quarter of the track's
        // own largest step.
        EXPECT_LT(std::abs(pcm.samples.back() - pcm.samples.front()), largest * 0.25f) << path;
    }
}

TEST_F(SoundTableTest, CollectSoundsRiseInPitchWithTheCombo) {
    double previous = 0;
    for (int i = 1; i <= 6; ++i) {
        double hz = PitchHz(ReadPcm("Sound/Collect " + std::to_string(i)), 0.03, 0.15);
        // A semitone is a factor of about 1.059, so 1.05 asks for nearly that much at each step.
        // The first sound is compared with 0 and so only needs a detectable pitch.
        EXPECT_GT(hz, previous * 1.05)
            << "Collect " << i << " should sound clearly higher than the one before";
        previous = hz;
    }
}
