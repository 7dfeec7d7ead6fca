/*
 * Covers sounds from raw bytes up to cached clips: AudioFileProbe reading length and format from
 * WAV and Ogg data, AudioClip built from samples in memory, and Audio loading clips by name, at
 * once or asynchronously. The helpers below compose a small Ogg Vorbis file byte by byte, while
 * WAV data comes from AudioClip::EncodeWav. Asynchronous requests finish while frames are stepped,
 * so those tests loop over StepFrames with a deadline and then assert that the request is done.
 */
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include "AudioFixture.h"
#include "engine/audio/AudioFileProbe.h"

using namespace engine;
using audio_test::AudioTest;
using audio_test::Logged;
using audio_test::Tone;

namespace {
// Writes the lowest bytes of the value, least significant first, as Ogg and Vorbis headers store
// numbers: 48000 in 4 bytes becomes 80 BB 00 00. The width may be 8 at most, since a shift by 64
// bits or more is undefined.
void Append(std::vector<uint8_t>& out, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

void Append(std::vector<uint8_t>& out, std::string_view bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// One Ogg page holding one packet (no checksum: the probe does not read it).
void AppendOggPage(std::vector<uint8_t>& out, uint64_t granule, std::string_view packet) {
    Append(out, "OggS");
    Append(out, 0, 1);  // version
    Append(out, 0, 1);  // flags
    Append(out, granule, 8);
    Append(out, 1, 4);  // serial
    Append(out, 0, 4);  // sequence
    Append(out, 0, 4);  // checksum
    Append(out, 1, 1);  // one segment
    // The segment table has this single entry, so a packet may hold 254 bytes at most: in Ogg a
    // segment of 255 means that the packet goes on in the next one.
    Append(out, packet.size(), 1);
    Append(out, packet);
}

// Three pages: the identification header, one at half the length and the last one. The length is
// the last page's granule divided by the rate, 96000 / 48000 = 2 s; a probe that stopped at the
// middle page would report 1 s.
std::vector<uint8_t> OggVorbis(int channels, int rate, uint64_t frames) {
    std::vector<uint8_t> id;
    // The identification header in its fixed order: packet type 1 with the codec name, version,
    // channels, rate.
    Append(id, std::string_view("\x01vorbis", 7));
    Append(id, 0, 4);
    Append(id, uint64_t(channels), 1);
    Append(id, uint64_t(rate), 4);
    id.insert(id.end(), 14, 0);  // bitrates, block sizes, framing
    std::vector<uint8_t> out;
    AppendOggPage(out, 0, {reinterpret_cast<const char*>(id.data()), id.size()});
    AppendOggPage(out, frames / 2, "audio");
    // The last page's data holds the page marker by chance; it must not be taken for a page.
    AppendOggPage(out, frames, "..OggS\x07" + std::string(40, '.'));
    return out;
}
}  // namespace

TEST(AudioFileProbeTest, ReadsLengthAndFormatWithoutADevice) {
    struct Case {
        std::vector<uint8_t> bytes;
        AudioFormat format;
    };
    // Length counts frames, not samples: the stereo case holds 44100 samples but 22050 frames, so
    // at 44100 Hz it lasts 0.5 s. A WAV without samples is still valid and has length 0.
    const Case cases[] = {
        {AudioClip::EncodeWav(Tone(4000), 1, 8000), {8000, 1, 0.5}},
        {AudioClip::EncodeWav(Tone(22050, 2), 2, 44100), {44100, 2, 0.5}},
        {AudioClip::EncodeWav({}, 1, 22050), {22050, 1, 0}},
        {OggVorbis(2, 48000, 96000), {48000, 2, 2.0}},
    };
    for (const auto& c : cases) {
        std::optional<AudioFormat> f = AudioFileProbe::Probe(c.bytes);
        // The rate differs in each case, so it tells which one failed.
        ASSERT_TRUE(f) << c.format.frequency;
        EXPECT_EQ(f->frequency, c.format.frequency);
        EXPECT_EQ(f->channels, c.format.channels);
        EXPECT_DOUBLE_EQ(f->length, c.format.length);
    }
}

TEST(AudioFileProbeTest, RejectsDamagedFiles) {
    std::vector<uint8_t> wav = AudioClip::EncodeWav(Tone(100), 1, 8000);
    std::vector<uint8_t> ogg = OggVorbis(1, 44100, 1000);
    std::vector<uint8_t> notVorbis = ogg;
    // The page header takes 27 bytes and its segment table one, so the packet starts at 28 with
    // its type byte and the name at 29.
    notVorbis[29] = 'X';  // the "vorbis" of the identification packet
    const std::vector<uint8_t> cases[] = {
        {},
        {'R', 'I', 'F', 'F'},
        std::vector<uint8_t>(wav.begin(), wav.begin() + 30),  // cut in the format block
        std::vector<uint8_t>(ogg.begin(), ogg.begin() + 20),  // cut in the first page
        notVorbis,
        std::vector<uint8_t>(64, 0x7f),
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_FALSE(AudioFileProbe::Probe(cases[i])) << i;
}

TEST(AudioClipTest, SamplesInMemoryMakeAClip) {
    std::vector<float> samples = Tone(2205, 2);
    // 2205 frames at 22050 Hz make the expected 0.1 s; the odd sample must not add to it.
    samples.push_back(7.f);  // half a frame, dropped
    AudioClip clip("synth/beep", samples, 2, 22050);
    EXPECT_EQ(clip.name(), "synth/beep");
    EXPECT_FLOAT_EQ(clip.length(), 0.1f);
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.chunk(), nullptr);  // no device in a headless context

    Log::TakeLines();
    // Without channels the samples cannot be divided into frames: the clip is still constructed,
    // with length 0 and a warning.
    AudioClip broken("synth/broken", samples, 0, 22050);
    EXPECT_EQ(broken.length(), 0);
    EXPECT_TRUE(Logged(LogLevel::Warning, "synth/broken"));
}

TEST_F(AudioTest, ClipsLoadOncePerContext) {
    WriteWav("sounds/click", 800);
    AudioClip* clip = audio().LoadClip("sounds/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_EQ(clip->name(), "sounds/click");
    // With the file gone, the second load can succeed only from the cache.
    std::filesystem::remove(dir_.path() / "sounds/click.wav");
    EXPECT_EQ(audio().LoadClip("sounds/click"), clip);

    AudioClip* made = audio().AddClip(std::make_unique<AudioClip>("synth/tone", Tone(80), 1, 8000));
    EXPECT_EQ(audio().LoadClip("synth/tone"), made);
    // The name is taken, so AddClip returns the clip already held. Its length stays 80 / 8000 =
    // 0.01 s, not the 0.1 s of the newcomer, and pointers handed out earlier keep their meaning.
    EXPECT_EQ(audio().AddClip(std::make_unique<AudioClip>("synth/tone", Tone(800), 1, 8000)), made);
    EXPECT_FLOAT_EQ(made->length(), 0.01f);
}

TEST_F(AudioTest, MissingOrDamagedClipIsNullWithALogLine) {
    EXPECT_EQ(audio().LoadClip("sounds/none"), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, "sounds/none"));

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load.
    std::ofstream(dir_.path() / "junk.ogg") << "not a sound at all";
    EXPECT_EQ(audio().LoadClip("junk"), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Warning, "junk.ogg"));
}

TEST_F(AudioTest, AsyncLoadCompletesInALaterFrame) {
    WriteWav("music/track", 16000);
    auto first = audio().LoadClipAsync("music/track");
    // Asked for again while the first request is still open; both must end with the same clip.
    auto second = audio().LoadClipAsync("music/track");
    auto missing = audio().LoadClipAsync("music/none");
    EXPECT_FALSE(first->isDone);
    EXPECT_EQ(first->clip, nullptr);

    // A real worker thread does the reading: step frames until it is done, within a bound.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(first->isDone && missing->isDone) && std::chrono::steady_clock::now() < deadline) StepFrames(1);
    ASSERT_TRUE(first->isDone);
    // The loop does not wait for this one: it has to be done by the time the other two are.
    ASSERT_TRUE(second->isDone);
    ASSERT_NE(first->clip, nullptr);
    EXPECT_FLOAT_EQ(first->clip->length(), 2.f);
    EXPECT_EQ(second->clip, first->clip);
    EXPECT_EQ(audio().LoadClip("music/track"), first->clip);
    EXPECT_EQ(missing->clip, nullptr);

    // Cached already: still done only in a later frame, with the same clip.
    auto again = audio().LoadClipAsync("music/track");
    EXPECT_FALSE(again->isDone);
    StepFrames(1);
    EXPECT_TRUE(again->isDone);
    EXPECT_EQ(again->clip, first->clip);
}

TEST_F(AudioTest, SyncLoadDuringAsyncLoadKeepsOneClip) {
    WriteWav("sounds/pop", 400);
    auto request = audio().LoadClipAsync("sounds/pop");
    // No frame is stepped between the two calls, so the direct load returns while the request is
    // still open. The request must then yield this same clip and not put a second one in the
    // cache.
    AudioClip* clip = audio().LoadClip("sounds/pop");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->isDone && std::chrono::steady_clock::now() < deadline) StepFrames(1);
    ASSERT_TRUE(request->isDone);
    EXPECT_EQ(request->clip, clip);
    EXPECT_EQ(audio().LoadClip("sounds/pop"), clip);
}
