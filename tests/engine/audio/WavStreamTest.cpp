/*
 * Checks reading WAV files piece by piece: first the layout from the header, then the samples
 * through a stream opened with that layout. Most files are written by the audio fixture, while the
 * malformed ones are spelled out byte by byte. The stream tests compare what Fill delivers with
 * the file's own bytes, or with the tone's known level once the format is converted.
 */
#include "engine/audio/WavStream.h"

#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <vector>
#include "AudioFixture.h"

using engine::WavStream;

namespace {
class WavStreamTest : public audio_test::AudioTest {
protected:
    std::filesystem::path File(const std::string& name) { return dir_.path() / (name + ".wav"); }
    void WriteBytes(const std::string& name, const std::string& bytes) {
        std::ofstream(File(name), std::ios::binary) << bytes;
    }
    // The 16-bit samples of a WAV written by WriteWav, as they lie in the file.
    std::vector<uint8_t> Samples(const std::string& name, const WavStream::Layout& layout) {
        // Relies on the layout's offset and size, which the header test checks against fixed
        // numbers.
        std::ifstream in(File(name), std::ios::binary);
        std::vector<uint8_t> bytes(layout.dataBytes);
        in.seekg(layout.dataOffset);
        in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
        return bytes;
    }
};

TEST_F(WavStreamTest, TheHeaderAloneGivesFormatLengthAndWhereTheSamplesLie) {
    WriteWav("tone", 12000, 8000, 2);
    auto layout = WavStream::ReadLayout(File("tone"));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->format.frequency, 8000);
    EXPECT_EQ(layout->format.channels, 2);
    // 12000 frames at 8000 Hz last 1.5 s.
    EXPECT_DOUBLE_EQ(layout->format.length, 1.5);
    EXPECT_EQ(layout->encoding, AUDIO_S16LSB);
    // The RIFF header takes 12 bytes, the format chunk 8 + 16 and the data chunk's header 8, 44 in
    // all. Each frame then has two channels of two bytes.
    EXPECT_EQ(layout->dataOffset, 44u);
    EXPECT_EQ(layout->dataBytes, 12000u * 4);
}

TEST_F(WavStreamTest, WhatIsNoPlainWavHasNoLayout) {
    WriteBytes("empty", "");
    // The lengths are given because the strings hold zero bytes, at which a plain C string would
    // end. This one is a well-formed container with neither a format nor a data chunk.
    WriteBytes("junk", std::string("RIFF\x10\0\0\0WAVEjunk\x02\0\0\0ab", 22));
    WriteBytes("ogg", "OggS and then some");
    // An 8-bit µ-law format block (tag 7) before its data.
    WriteBytes("mulaw",
               std::string("RIFF\x2c\0\0\0WAVEfmt "
                           "\x10\0\0\0\x07\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0data\x04\0\0\0abcd",
                           48));
    // No file is written for "missing", so a path that can't be opened must give no layout either.
    for (const char* name : {"empty", "junk", "ogg", "mulaw", "missing"})
        EXPECT_FALSE(WavStream::ReadLayout(File(name))) << name;
}

TEST_F(WavStreamTest, FillsWithTheFileThenSilenceOrTheStartAgain) {
    WriteWav("tone", 3000);  // 6000 bytes of 16-bit mono
    auto layout = WavStream::ReadLayout(File("tone"));
    ASSERT_TRUE(layout);
    const std::vector<uint8_t> samples = Samples("tone", *layout);
    for (bool loop : {false, true}) {
        // Asks for the file's own format, so no conversion takes place and the bytes can be
        // compared exactly.
        auto stream = WavStream::Open(File("tone"), *layout, loop, AUDIO_S16LSB, 1, 8000);
        ASSERT_TRUE(stream);
        // Filled with 0xAA so that the silence at the end must be written by Fill and can't be
        // left over from the buffer.
        std::vector<uint8_t> out(8000, 0xAA);
        stream->Fill(out.data(), 4000);  // in two pieces, as the mixer asks
        // The file ends inside this piece: bytes 4000 to 5999 are its last, and the other 2000 are
        // silence or, when looping, the file's first 2000.
        stream->Fill(out.data() + 4000, 4000);
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 6000), samples) << loop;
        std::vector<uint8_t> tail(out.begin() + 6000, out.end());
        if (loop)
            EXPECT_EQ(tail, std::vector<uint8_t>(samples.begin(), samples.begin() + 2000));
        else
            EXPECT_EQ(tail, std::vector<uint8_t>(2000, 0));
    }
}

TEST_F(WavStreamTest, ConvertsToTheDeviceFormat) {
    WriteWav("tone", 8000);  // a second at 8 kHz, mono
    auto layout = WavStream::ReadLayout(File("tone"));
    ASSERT_TRUE(layout);
    auto stream = WavStream::Open(File("tone"), *layout, false, AUDIO_F32SYS, 2, 44100);
    ASSERT_TRUE(stream);
    // One second at the device's rate, 44100 frames of two floats. Fill counts in bytes, hence the
    // factor below.
    std::vector<float> out(44100 * 2);
    stream->Fill(reinterpret_cast<uint8_t*>(out.data()), int(out.size() * sizeof(float)));
    float loudest = 0;
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
        EXPECT_FLOAT_EQ(out[i], out[i + 1]);  // the one channel on both sides
        loudest = std::max(loudest, std::fabs(out[i]));
    }
    // Resampling shifts the peaks a little, so the level is compared with some room.
    EXPECT_NEAR(loudest, 0.5f, 0.02f);  // the tone's own level
}
}  // namespace
