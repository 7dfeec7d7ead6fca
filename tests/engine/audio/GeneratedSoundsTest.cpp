/*
 * Checks how sounds are looked up in two folders, the assets and the generated ones, by writing
 * WAV files into temporary directories and loading them by name. The length of the loaded clip
 * tells which file was read. Both the direct and the asynchronous load are covered.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <fstream>
#include "AudioFixture.h"

using namespace engine;
using audio_test::Tone;

namespace {
// Sounds made at build time live in a second folder, searched after the assets.
class GeneratedSoundsTest : public ::testing::Test {
protected:
    // Sets up its own engine because the shared AudioTest fixture configures no generated folder.
    // The log is emptied last, so lines from starting up do not reach the tests.
    GeneratedSoundsTest() {
        EngineConfig config;
        config.assetsDir = assets_.path();
        config.generatedAssetsDir = generated_.path();
        config.dataDir = assets_.path() / "data";
        engine_ = std::make_unique<Engine>(config);
        engine_->scenes().Register("Test", [](Scene&) {});
        engine_->scenes().LoadSceneNow("Test");
        Log::TakeLines();
    }

    // Always 8000 Hz mono, so 8000 frames are 1 s. The stream closes on return, so the file is
    // complete before a load.
    static void WriteWav(const std::filesystem::path& root, const std::string& path, int frames) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream out(root / (path + ".wav"), std::ios::binary);
        std::vector<uint8_t> bytes = AudioClip::EncodeWav(Tone(frames), 1, 8000);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    Audio& audio() { return engine_->Single<Audio>(); }

    // Members are destroyed in reverse order, so the engine goes before the folders it reads from.
    testing_support::TempDir assets_, generated_;
    std::unique_ptr<Engine> engine_;
};
}  // namespace

TEST_F(GeneratedSoundsTest, SoundOnlyInTheGeneratedFolderLoadsBothWays) {
    WriteWav(generated_.path(), "Music/Track", 8000);
    AudioClip* clip = audio().LoadClip("Music/Track");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 1);

    // A second name, since the first clip is cached by now and would not need the file.
    WriteWav(generated_.path(), "Sound/Pop", 4000);
    auto request = audio().LoadClipAsync("Sound/Pop");
    // The loader's worker thread reads it: step frames until it is done, within a bound.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request->isDone && std::chrono::steady_clock::now() < deadline) engine_->Step();
    ASSERT_TRUE(request->isDone);
    ASSERT_NE(request->clip, nullptr);
    EXPECT_FLOAT_EQ(request->clip->length(), 0.5f);
}

TEST_F(GeneratedSoundsTest, AssetsFolderWinsOverTheGeneratedOne) {
    // Same name, different lengths: 0.5 s means the assets copy was read, 1 s the generated one.
    WriteWav(assets_.path(), "Sound/Pop", 4000);
    WriteWav(generated_.path(), "Sound/Pop", 8000);
    AudioClip* clip = audio().LoadClip("Sound/Pop");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

TEST_F(GeneratedSoundsTest, MissingEverywhereNamesBothFolders) {
    EXPECT_EQ(audio().LoadClip("Sound/Nowhere"), nullptr);
    auto lines = Log::TakeLines();
    ASSERT_FALSE(lines.empty());
    // The last line alone has to name both folders.
    EXPECT_NE(lines.back().text.find(assets_.path().string()), std::string::npos);
    EXPECT_NE(lines.back().text.find(generated_.path().string()), std::string::npos);
}
