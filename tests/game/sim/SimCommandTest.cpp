/*
 * Runs the simulation command as a whole and checks its exit status and what it writes. Bad input
 * or an output path that cannot be written gives status 2 before any run is played; a good call
 * gives 0 with a table or JSON on the output stream, optional files, and progress on standard
 * error.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include "game/sim/SimCommand.h"
#include "support/EngineFixture.h"

namespace {
using Vexbrook::SimCommand;
using Vexbrook::SimOptions;

class SimCommandTest : public ::testing::Test {
protected:
    // Two runs of ten shots on two workers keep the real games short.
    SimCommandTest() {
        options.assetsDir = BRICKMOOR_ASSETS_DIR;
        options.runs = 2;
        options.jobs = 2;
        options.maxShots = 10;
    }
    int Run() {
        ::testing::internal::CaptureStderr();
        // Standard error is captured just around the call, and the capture is ended before any
        // check, so err can be shown in a failure message.
        int status = SimCommand::Run(options, out);
        err = ::testing::internal::GetCapturedStderr();
        return status;
    }
    testing_support::TempDir dir;
    SimOptions options;
    std::ostringstream out;
    std::string err;
};

TEST_F(SimCommandTest, ABadSettingsFileStopsBeforeAnyRunWithStatus2) {
    options.remoteSettings = dir.path() / "remote.json";
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the command reads it.
    std::ofstream(options.remoteSettings) << R"({"vexbrook_revive_price": "cheap"})";
    EXPECT_EQ(Run(), 2);
    EXPECT_NE(err.find("remote.json"), std::string::npos) << err;
    EXPECT_NE(err.find("vexbrook_revive_price"), std::string::npos) << err;
    EXPECT_EQ(out.str(), "");
}

TEST_F(SimCommandTest, AnOutputWithNoFolderIsRefusedBeforeTheRuns) {
    options.plot = dir.path() / "missing" / "plot.png";
    EXPECT_EQ(Run(), 2);
    EXPECT_NE(err.find("plot.png"), std::string::npos) << err;
}

TEST_F(SimCommandTest, WritesTheTableTheJsonAndThePlot) {
    options.json = dir.path() / "report.json";
    options.plot = dir.path() / "plot.png";
    ASSERT_EQ(Run(), 0) << err;
    EXPECT_NE(out.str().find("runs reaching block"), std::string::npos) << out.str();
    std::ifstream json(options.json);
    auto report = nlohmann::json::parse(json, nullptr, false);
    EXPECT_EQ(report["runs"], 2);
    // Ten shots are too few to lose, so both runs end at the bound.
    EXPECT_EQ(report["ended"]["maxShots"], 2);
    SDL_Surface* png = IMG_Load(options.plot.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1000);
    SDL_FreeSurface(png);
    EXPECT_NE(err.find("2/2 runs"), std::string::npos) << "the progress bar: " << err;
}

TEST_F(SimCommandTest, JsonToStandardOutputReplacesTheTable) {
    options.json = "-";
    ASSERT_EQ(Run(), 0) << err;
    // The parse takes the whole stream, so a table before or after the JSON would make it fail.
    EXPECT_EQ(nlohmann::json::parse(out.str(), nullptr, false)["finishedRuns"], 2);
}

}  // namespace
