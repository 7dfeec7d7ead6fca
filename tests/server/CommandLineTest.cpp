// The brickmoor-server program: its options, its first line, its clean stop, its import.
#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "ServerProgram.h"
#include "StoreKinds.h"
#include "TestServer.h"

namespace server_tests {
namespace {

using namespace std::chrono_literals;

TEST(CommandLineTest, HelpDocumentsEveryOption) {
    ServerProgram program({"--help"});
    std::string help = program.ReadAll(10s);
    EXPECT_EQ(program.Wait(10s), 0);
    for (const char* option : {"--address", "--port", "--store", "--access-key", "--tournament-start",
                               "--tournament-hours", "--threads", "--import-from", "SIGTERM", "listening on"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLineTest, WrongSettingsAreRefusedBeforeStarting) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--tournament-start", "25:00"},
                                          {"--tournament-start", "7:30"},
                                          {"--tournament-hours", "25"},
                                          {"--port", "70000"},
                                          {"--access-key", "not/a/key"},
                                          {"--store", "mysql://somewhere"},
                                          {"--unknown"}}) {
        // The added --port 0 keeps a wrongly accepted setting from occupying a fixed port, and
        // 70000 must be refused even though a good port follows it. It also gives --unknown a
        // second argument, which the message below reads as args[1].
        args.insert(args.end(), {"--port", "0"});
        ServerProgram program(args);
        EXPECT_NE(program.Wait(10s), 0) << args[0] << " " << args[1];
    }
}

TEST(CommandLineTest, ServesOnAFreePortAndStopsCleanlyOnSignals) {
    testing_support::TempDir dir;
    // The second run opens the same database file, so it also needs the first to have left it
    // usable.
    for (int signal : {SIGTERM, SIGINT}) {
        ServerProgram program({"--port", "0", "--store", "sqlite:" + (dir.path() / "s.db").string(),
                               "--access-key", "Key123", "--tournament-start", "20:00", "--tournament-hours",
                               "2"});
        // Port 0 lets the system choose, so the real port is known only from this line. Checking
        // that nothing but digits follows the prefix keeps stoi below from meeting text it cannot
        // convert.
        const std::string line = program.ReadLine(20s), prefix = "listening on 127.0.0.1:";
        ASSERT_TRUE(line.starts_with(prefix) && line.size() > prefix.size() &&
                    line.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
            << line;
        httplib::Client client("127.0.0.1", std::stoi(line.substr(prefix.size())));
        auto res = client.Get("/api/vexbrook/tour/Key123");
        ASSERT_TRUE(res && res->status == 200);
        auto window = nlohmann::json::parse(res->body);
        // Epoch time modulo 86400 is the second of the UTC day: 20:00 is 72000. Two hours make the
        // 7200 below.
        EXPECT_EQ(window["startEpochTime"].get<std::int64_t>() % 86400, 20 * 3600);
        EXPECT_EQ(window["endEpochTime"].get<std::int64_t>() - window["startEpochTime"].get<std::int64_t>(),
                  7200);
        EXPECT_EQ(client.Get("/api/vexbrook/tour/" + kKey)->status, 404);  // the setting replaced the default
        program.Signal(signal);
        EXPECT_EQ(program.Wait(10s), 0);
    }
}

// A suite name of its own lets the import run against the store kinds as its target; the source
// stays SQLite.
class ImportCommandTest : public StoreKindTest {};

TEST_P(ImportCommandTest, MovesEveryPlayerIntoAnEmptyStore) {
    const std::string from = "sqlite:" + (dir_.path() / "old.db").string(), to = NewStoreAddress();
    std::vector<std::string> before;
    {
        // The enclosing block destroys the old server before the import program opens its
        // database.
        TestServer old(from);
        for (int i = 1; i <= 4; ++i) old.PostOk(Body(-1, "Mover " + std::to_string(i), i * 1000, 0, i * 5));
        old.Advance(86400);
        old.PostOk(Body(-1, "Newcomer", 1));
        for (const char* c : {"best_score_classic", "tournament_score_result"})
            before.push_back(old.Ranking(c, 100, 2));
    }
    ServerProgram program({"--import-from", from, "--store", to});
    ASSERT_EQ(program.Wait(60s), 0);
    TestServer moved(to);
    // The old rankings were read after the clock had moved on a day, so the new server needs the
    // same step for the texts to match.
    moved.Advance(86400);
    std::vector<std::string> after;
    for (const char* c : {"best_score_classic", "tournament_score_result"})
        after.push_back(moved.Ranking(c, 100, 2));
    EXPECT_EQ(after, before);
    // Four movers and a newcomer took uids 1 to 5, so 6 shows that numbering goes on after the
    // imported players.
    EXPECT_EQ(nlohmann::json::parse(moved.PostOk(Body(-1, "Next")))["uid"], 6);

    ServerProgram again({"--import-from", from, "--store", to});
    EXPECT_EQ(again.Wait(60s), 1);  // never into a store that has players
}

BRICKMOOR_ALL_STORE_KINDS(ImportCommandTest);

}  // namespace
}  // namespace server_tests
