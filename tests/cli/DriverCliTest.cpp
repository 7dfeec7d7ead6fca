/*
 * Runs the game as a separate process and checks what users of its command line rely on: JSON
 * lines on standard output, exit status 2 with a line number on standard error, screenshots on
 * disk and preferences that outlive a restart. Each test has its own TempDir, so no saved data
 * passes between them.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include "GameProcess.h"
#include "support/EngineFixture.h"

namespace {
using testing_support::RunGame;
using Result = testing_support::GameResult;
}  // namespace

TEST(DriverCli, DumpsFramesAndOnlyJsonOnStandardOutput) {
    testing_support::TempDir dir;
    Result r = RunGame("--seed 7", "frames 3\ndump\npref a int 5\nprefs\nlog\n", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    auto dump = nlohmann::json::parse(line);
    EXPECT_EQ(dump["frame"], 3);
    std::getline(lines, line);
    EXPECT_EQ(nlohmann::json::parse(line)["a"], 5);
    std::getline(lines, line);
    EXPECT_TRUE(nlohmann::json::parse(line).is_array());
    // Of the five commands only dump, prefs and log print, so a fourth line would be stray output.
    EXPECT_FALSE(std::getline(lines, line));
}

TEST(DriverCli, FailedCommandExitsTwoWithItsLine) {
    testing_support::TempDir dir;
    Result r = RunGame("", "frames 1\n\npress btnNowhere\ndump\n", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 3:"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    r = RunGame("", "press \"open\n", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 1: unclosed quote"), std::string::npos) << r.err;
}

TEST(DriverCli, ScreenshotDrawsTheRunningScene) {
    testing_support::TempDir dir;
    std::string png = (dir.path() / "board.png").string();
    Result r = RunGame("", "idle\nstart classic\nshoot 2\nidle\nscreenshot " + png + "\ndump\n", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["scene"], "PlayingScene");
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    SDL_FreeSurface(s);
}

TEST(DriverCli, RestartKeepsTheDataDirectory) {
    testing_support::TempDir dir;
    Result r = RunGame("", "pref score int 12\nrestart\nframes 1\nprefs\ndump\n", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"score\":12"), std::string::npos) << r.out;
    // The comma ends the number, so that a frame count such as 10 does not match.
    EXPECT_NE(r.out.find("\"frame\":1,"), std::string::npos)
        << "a fresh context counts frames from zero: " << r.out;
}
