/*
 * Checks the game's sounds twice over: as clips loaded by the engine's audio, and as raw samples
 * read from the generated WAV files. ReadPcm turns a file into floats, and small measuring
 * functions derive pitch, spectrum shares, loudness and peak from them. The tests hold those
 * figures against fixed limits or, for the combo sounds and the overall levels, against each
 * other.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>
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
    // Adds "Sound/Collect 1" to "Sound/Collect 6", one for each combo step.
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
    std::ifstream in(engine::EngineConfig{}.generatedAssetsDir / (path + ".wav"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Pcm pcm;
    // A file that is absent or shorter than the 44-byte header gives no samples and a rate of 0.
    if (bytes.size() < 44) return pcm;
    // WAV numbers are little-endian: the bytes 44 AC 00 00 read as 0xAC44, which is 44100. The
    // cast to uint8_t comes first because a signed char of 0x80 or more would spread its sign over
    // the higher bytes.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
               uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    };
    pcm.rate = int(u32(24));
    // An odd byte at the end is left out. The bytes 00 80 make -32768 and so -1.0, while the
    // largest positive sample stays just below 1.
    for (size_t at = 44; at + 1 < bytes.size(); at += 2)
        pcm.samples.push_back(
            float(int16_t(uint16_t(uint8_t(bytes[at])) | uint16_t(uint8_t(bytes[at + 1])) << 8)) / 32768.f);
    return pcm;
}

// The fundamental of a stretch of sound: the shortest period whose self-similarity is near the
// best, so that a note is not taken for its lower octave.
double PitchHz(const Pcm& pcm, double from, double to) {
    // The comparison reads up to the longest lag past the end of the stretch, so the clip must
    // last about 10 ms longer than "to".
    size_t a = size_t(from * pcm.rate), b = size_t(to * pcm.rate);
    std::vector<double> similarity;
    // At 44100 Hz the lags run from 14 to 441 samples, which covers pitches from 3150 Hz down to
    // 100 Hz.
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
    // Takes the first local peak within 90% of the best. A 440 Hz tone at 44100 Hz matches itself
    // near lags 100, 200, 300 and 400; the scan stops at 100 and gives 441 Hz. The two end lags
    // cannot win, as a peak needs a neighbour on each side. Without a peak the result is 0.
    for (size_t i = 1; i + 1 < similarity.size(); ++i)
        if (similarity[i] >= 0.9 * best && similarity[i] >= similarity[i - 1] &&
            similarity[i] >= similarity[i + 1])
            return double(pcm.rate) / double(int(i) + shortest);
    return 0;
}

// Shares of a sound's energy below 150 Hz, between 300 Hz and 4 kHz, and above 4 kHz, read from
// its spectrum.
struct Bands {
    double low = 0, body = 0, presence = 0;
};

Bands BandShares(const Pcm& pcm) {
    // The transform needs a power of two, so 1500 samples are padded with zeros to 2048.
    size_t n = 1;
    while (n < pcm.samples.size()) n *= 2;
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < pcm.samples.size(); ++i) x[i] = pcm.samples[i];
    for (size_t i = 1, j = 0; i < n; ++i) {  // an in-place radix-2 transform
        // j counts with its bits reversed: for n = 8 it takes the values 4, 2, 6, 1, 5, 3, 7.
        // Swapping only when i is below j moves each pair once; a second swap would undo the
        // first.
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    // Merges neighbouring transforms of half the length into one of length len, until one spans
    // all n. This relies on the reordering above.
    for (size_t len = 2; len <= n; len *= 2) {
        std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                auto a = x[i + k], b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
    Bands bands;
    double total = 0;
    // Bin 0 is the constant offset, and the upper half mirrors the lower for real samples, so
    // neither is counted.
    for (size_t k = 1; k < n / 2; ++k) {
        double hz = double(k) * pcm.rate / double(n), energy = std::norm(x[k]);
        total += energy;
        // Energy between 150 and 300 Hz goes into the total but into no band, so the three shares
        // can add up to less than 1.
        if (hz < 150) bands.low += energy;
        if (hz >= 300 && hz <= 4000) bands.body += energy;
        if (hz > 4000) bands.presence += energy;
    }
    return {bands.low / total, bands.body / total, bands.presence / total};
}

double RmsDb(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    // Ten times the logarithm of the mean square equals twenty times that of the RMS: a steady 0.1
    // gives -20 dB.
    return 10 * std::log10(sum / double(samples.size()));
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
        // Music is left out because it loops; the seam test below compares its two ends instead.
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
        // With a largest inner step of 0.08, the last and first samples may differ by less than
        // 0.02.
        EXPECT_LT(std::abs(pcm.samples.back() - pcm.samples.front()), largest * 0.25f) << path;
    }
}

TEST_F(SoundTableTest, CollectSoundsRiseInPitchWithTheCombo) {
    double previous = 0;
    for (int i = 1; i <= 6; ++i) {
        double hz = PitchHz(ReadPcm("Sound/Collect " + std::to_string(i)), 0.03, 0.15);
        // A semitone is a rise of about 5.9%, so the smallest step that passes lies a little under
        // one. The first sound only has to have a pitch at all.
        EXPECT_GT(hz, previous * 1.05)
            << "Collect " << i << " should sound clearly higher than the one before";
        previous = hz;
    }
}

TEST_F(SoundTableTest, SoundsCarryOnSmallSpeakers) {
    for (const std::string& path : SoundPaths()) {
        Bands b = BandShares(ReadPcm(path));
        EXPECT_LT(b.low, 0.03) << path << ": energy below 150 Hz is lost on a phone";
        EXPECT_GT(b.body, 0.75) << path << ": the body of a sound lies between 300 Hz and 4 kHz";
        EXPECT_GT(b.presence, 0.005) << path << ": a sound without an edge above 4 kHz sounds dull";
        EXPECT_LT(b.presence, 0.25) << path << ": more above 4 kHz is hiss";
    }
}

TEST_F(SoundTableTest, SoundsAreLevelledAndTheErrorSoundIsNotTheLoudest) {
    // The extremes start beyond the range allowed below, so the first clip within it replaces
    // them.
    double loudest = -100, quietest = 0, error = 0, loudestOther = -100;
    for (const std::string& path : SoundPaths()) {
        double db = RmsDb(ReadPcm(path).samples);
        EXPECT_GT(db, -21) << path;
        EXPECT_LT(db, -13) << path;
        loudest = std::max(loudest, db);
        quietest = std::min(quietest, db);
        if (path == "Sound/Not Enough Coin")
            error = db;
        else
            loudestOther = std::max(loudestOther, db);
    }
    // Six decibels is a factor of about two in amplitude, tighter than the 8 dB that the limits
    // for single clips leave open.
    EXPECT_LE(loudest - quietest, 6) << "from " << quietest << " to " << loudest << " dB RMS";
    EXPECT_LT(error, loudestOther) << "a refusal is no louder than the rest";
}
