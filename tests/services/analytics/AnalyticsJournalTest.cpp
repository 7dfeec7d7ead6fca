/*
 * Checks the journal that both analytics services write to: one JSON line per event in a file, and
 * a list in memory that TakeSent hands out and empties. The tests send through the services as the
 * game does, then compare the file's lines or the list. Where a test looks for log lines it first
 * takes the old ones away, so only its own are counted.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/analytics/AnalyticsJournal.h"
#include "services/analytics/CloudAnalytics.h"
#include "services/analytics/GameAnalytics.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Takes the lines out of the log while searching, so a second call would not find the same error
// again.
bool LoggedError(const std::string& part) {
    for (auto& line : engine::Log::TakeLines())
        if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

class AnalyticsJournalTest : public testing_support::EngineTest {
protected:
    // A fixed time makes whole lines comparable as text; a quarter of a second is exact in a
    // double, so it prints without stray digits.
    AnalyticsJournalTest() { engine().clock().SetUtc(1700000000.25); }
    std::filesystem::path file() const { return dir_.path() / "data" / "analytics.jsonl"; }
    services::AnalyticsJournal& journal() { return engine().Single<services::AnalyticsJournal>(); }
};

TEST_F(AnalyticsJournalTest, EachEventIsOneLineWithTypedValuesInOrder) {
    services::GameAnalytics::Instance().SendEvent(
        "g_level_end",
        {{"z_text", std::string("CLASSIC")}, {"a_int", 42}, {"m_float", 0.1f}, {"whole", 1500.0f}}, "");
    services::CloudAnalytics::Instance().LogEvent("share", {});

    // Parameters are pairs in an array because their order counts: an object with sorted keys
    // would put "a_int" before "z_text". Types must survive too: 42 has no decimal point, 1500.0f
    // keeps its ".0", and 0.1f is written as 0.1, not as the longer number it becomes when widened
    // to a double.
    EXPECT_EQ(Lines(file()),
              (std::vector<std::string>{
                  R"({"service":"game","name":"g_level_end","params":[["z_text","CLASSIC"],["a_int",42],)"
                  R"(["m_float",0.1],["whole",1500.0]],"time":1700000000.25})",
                  R"({"service":"cloud","name":"share","params":[],"time":1700000000.25})"}));
}

TEST_F(AnalyticsJournalTest, RepeatedPropertyDropsTheEventWithAnError) {
    engine::Log::TakeLines();
    services::GameAnalytics::Instance().SendEvent(
        "IAA", {{"sdk_ad_scene", std::string("a")}, {"x", 1}, {"sdk_ad_scene", std::string("b")}}, "");
    EXPECT_TRUE(LoggedError("\"sdk_ad_scene\" given twice in event \"IAA\""));
    // An empty file is fine here; only a written line would mean the event got through.
    EXPECT_FALSE(std::filesystem::exists(file()) && !Lines(file()).empty());
    EXPECT_TRUE(journal().TakeSent().empty());
}

TEST_F(AnalyticsJournalTest, TakeSentHandsOutEachEventOnceWhileTheFileKeepsAllAcrossRelaunches) {
    services::CloudAnalytics::Instance().LogEvent("rate", {{"rate_star", std::string("5")}});
    nlohmann::json first = journal().TakeSent();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["service"], "cloud");
    EXPECT_EQ(first[0]["params"], nlohmann::json::parse(R"([["rate_star","5"]])"));
    EXPECT_TRUE(journal().TakeSent().empty());

    Restart();
    services::CloudAnalytics::Instance().LogEvent("share", {});
    // The list in memory ended with the first engine, so only the new event is handed out, while
    // the file was added to and holds both.
    EXPECT_EQ(journal().TakeSent().size(), 1u);
    EXPECT_EQ(Lines(file()).size(), 2u);
}

TEST_F(AnalyticsJournalTest, AnUnwritableFileKeepsTheGameGoing) {
    std::filesystem::create_directories(file());  // a folder where the file should be
    engine::Log::TakeLines();
    services::GameAnalytics::Instance().SendEvent("g_logo", {}, "");
    services::GameAnalytics::Instance().SendEvent("g_logo", {}, "");
    int warnings = 0;
    for (auto& line : engine::Log::TakeLines())
        warnings +=
            line.level == engine::LogLevel::Warning && line.text.find("analytics.jsonl") != std::string::npos;
    // Two events could not be written, yet one warning is logged, so a lasting fault does not
    // flood the log. Both events still reach the list in memory.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(journal().TakeSent().size(), 2u);
}
