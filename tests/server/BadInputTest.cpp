// Every malformed request is refused with 400 and leaves the store as it was; a wrong key is 404
// and never shows in the log.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "TestServer.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace server_tests {
namespace {

const std::string kWrongKey = "Hq4WzN7bKcV2pXe5TmYa8JdF3uGn6RsB9x";  // one character off

// Starts each test with one registered player whose stored state is known, so that a refused
// request can be shown to have changed nothing. SetUp registers uid 1 and posts its name and
// scores; before_ keeps the reply for comparison.
class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.started());
        ASSERT_EQ(server_.Register(), 1);
        before_ = server_.PostOk(Body(1, "Known", 500, 300));
    }
    // Nothing was stored: the known player is unchanged and no one else was registered.
    void ExpectNothingStored() {
        auto me = nlohmann::ordered_json::parse(server_.Ranking("best_score_classic", 1, 1))["my_index"][0];
        // The ranking reports a place, while the reply kept in before_ has -1 there, so the field
        // is levelled before the texts are compared. ordered_json keeps the fields in the order
        // received, which comparing the dump relies on.
        me["position"] = -1;
        EXPECT_EQ(me.dump(), before_);
        // Uid 1 came from SetUp, so getting 2 shows that no refused request used up a uid. This
        // call registers a player itself, so the check works only once per test.
        EXPECT_EQ(server_.Register(), 2);
    }
    static int Status(const httplib::Result& res) { return res ? res->status : -1; }

    testing_support::TempDir dir_;
    // Declared after dir_ so that it is destroyed first, while the directory object of its
    // database still exists.
    TestServer server_{"sqlite:" + (dir_.path() / "scores.db").string()};
    std::string before_;
};

TEST_F(BadInputTest, MalformedPostsAreRefused) {
    const std::string name33(33, 'a');
    // After the bodies that are not JSON objects come posts with a bad or missing field.
    // 4294967297 is 2^32 + 1 and would become the known uid 1 if cut to 32 bits; 2147483648 is one
    // above the largest signed 32-bit value; 900.0 is a floating-point number to the JSON parser,
    // though its value is whole.
    const char* bodies[] = {
        "",
        "{",
        "not json",
        "[1,2]",
        R"("uid")",
        R"({"uname":"NoId","best_score_classic":900})",
        R"({"uid":1,"best_score_classic":900})",
        R"({"uid":"1","uname":"Known","best_score_classic":900})",
        R"({"uid":1.5,"uname":"Known","best_score_classic":900})",
        R"({"uid":4294967297,"uname":"Known","best_score_classic":900})",
        R"({"uid":1,"uname":7,"best_score_classic":900})",
        R"({"uid":1,"uname":null,"best_score_classic":900})",
        R"({"uid":1,"uname":"Known","best_score_classic":"900"})",
        R"({"uid":1,"uname":"Known","best_score_classic":900.0})",
        R"({"uid":1,"uname":"Known","best_score_classic":true})",
        R"({"uid":1,"uname":"Known","best_score_classic":2147483648})",
        R"({"uid":1,"uname":"Known","best_score_speed":-1})",
        R"({"uid":1,"uname":"Known","tournament_score":-5})",
        R"({"uid":1,"uname":"Known","tournament_score_result":-5})",
        R"({"uid":1,"uname":"Known","position":"first"})",
        R"({"uid":1,"uname":"","best_score_classic":900})",
        R"({"uid":1,"uname":"   ","best_score_classic":900})",
        R"({"uid":1,"uname":"Dash-ed","best_score_classic":900})",
        R"({"uid":1,"uname":"Caf\u00e9","best_score_classic":900})",
        R"({"uid":1,"uname":"Tab\there","best_score_classic":900})",
        R"({"uid":-1,"uname":"<script>","best_score_classic":900})",
    };
    for (const char* body : bodies) EXPECT_EQ(Status(server_.Post(body)), 400) << body;
    EXPECT_EQ(Status(server_.Post(Body(1, name33, 900))), 400);
    EXPECT_EQ(Status(server_.Post(Body(1, std::string(32, 'b'), 0))), 200);  // 32 is still a name
    // The 32-character name was accepted, so player 1 is posted again and this reply becomes the
    // baseline that ExpectNothingStored compares with.
    before_ = server_.PostOk(Body(1, "Known", 0));
    ExpectNothingStored();
}

TEST_F(BadInputTest, BodiesOver16KiBAreRefusedWhateverTheirShape) {
    // Pads with spaces after the opening brace, so only the length can be the reason for a
    // refusal. size must not be below the plain body's length, as the subtraction is unsigned and
    // would wrap.
    auto padded = [](std::size_t size) {
        std::string body = Body(1, "Known", 900);
        return body.insert(1, std::string(size - body.size(), ' '));  // still valid JSON
    };
    httplib::Client client("127.0.0.1", server_.port());
    const std::string path = "/api/vexbrook/" + kKey;
    EXPECT_EQ(Status(client.Post(path, padded(16 * 1024 + 1), "application/json")), 400);
    std::string chunked = padded(40 * 1024);
    // Called again with a growing offset, it hands over up to 4096 bytes a time: 40960 bytes take
    // ten calls, and the one at offset 36864 reaches the end and calls done.
    auto provider = [&](size_t offset, httplib::DataSink& sink) {
        sink.write(chunked.data() + offset, std::min<size_t>(4096, chunked.size() - offset));
        if (offset + 4096 >= chunked.size()) sink.done();
        return true;
    };
    EXPECT_EQ(Status(client.Post(path, provider, "application/json")), 400);  // no length announced
    ExpectNothingStored();
    // Comes after the check above because this post is accepted and may change the player.
    EXPECT_EQ(Status(server_.Post(padded(16 * 1024))), 200);  // 16 KiB exactly is allowed
}

TEST_F(BadInputTest, MalformedRankingRequestsAreRefused) {
    // The parts are the score name, the list length and the uid. Lengths 0 and 1001 fall just
    // outside the range whose top, 1000, is accepted below, and 10x and 1.0 show that a number
    // must be digits to its end.
    const char* paths[] = {
        "best_score/100/1/",           "tour/100/1/",
        "best_score_classic/0/1/",     "best_score_classic/1001/1/",
        "best_score_classic/-5/1/",    "best_score_classic/abc/1/",
        "best_score_classic/10x/1/",   "best_score_classic/99999999999/1/",
        "best_score_classic/100/abc/", "best_score_classic/100/2147483648/",
        "best_score_classic/100/1.0/", "best_score_classic/100/ 1/",
    };
    for (const char* path : paths) EXPECT_EQ(Status(server_.Get(path)), 400) << path;
    EXPECT_EQ(Status(server_.Get("tournament_score_result/1000/1/")), 200);
}

TEST_F(BadInputTest, AWrongKeyIsNotFoundAndNeverLogged) {
    // Drops the lines logged so far, so the loop below sees only what these requests cause.
    engine::Log::TakeLines();
    httplib::Client client("127.0.0.1", server_.port());
    // An added character and a key cut to its first 33 show that the whole key is compared, not a
    // prefix.
    for (const std::string& key : {kWrongKey, std::string("x"), kKey + "0", kKey.substr(0, 33)}) {
        EXPECT_EQ(Status(client.Post("/api/vexbrook/" + key, Body(1, "Thief", 99999), "application/json")),
                  404);
        EXPECT_EQ(Status(client.Get("/api/vexbrook/best_score_classic/100/1/" + key)), 404);
        EXPECT_EQ(Status(client.Get("/api/vexbrook/tour/" + key)), 404);
        EXPECT_EQ(Status(client.Get("/api/vexbrook/nonsense/" + key)), 404);
    }
    EXPECT_EQ(Status(client.Post("/api/vexbrook/" + kWrongKey, "{", "application/json")), 404);  // key first
    bool refusalLogged = false;
    for (const auto& line : engine::Log::TakeLines()) {
        EXPECT_EQ(line.text.find(kWrongKey), std::string::npos) << line.text;
        // The first 20 characters are enough to catch the lengthened and shortened keys too, which
        // the search for kWrongKey would miss.
        EXPECT_EQ(line.text.find(kKey.substr(0, 20)), std::string::npos) << line.text;
        refusalLogged |= line.text.find("wrong access key") != std::string::npos;
    }
    EXPECT_TRUE(refusalLogged);
    ExpectNothingStored();
}

// Clients that hang up before reading a long reply must not take the server (or the game that
// embeds it) down with a broken pipe.
TEST_F(BadInputTest, ClientsHangingUpMidReplyHarmNothing) {
    for (int i = 0; i < 20; ++i) server_.PostOk(Body(-1, "Filler"));
    const std::string request =
        "GET /api/vexbrook/best_score_classic/1000/1/" + kKey + " HTTP/1.1\r\nHost: x\r\n\r\n";
    for (int i = 0; i < 30; ++i) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(std::uint16_t(server_.port()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
        ASSERT_EQ(send(fd, request.data(), request.size(), 0), ssize_t(request.size()));
        close(fd);  // the reply's first write is answered with a reset, the next one breaks the pipe
    }
    EXPECT_EQ(nlohmann::json::parse(server_.Ranking("best_score_classic", 1000, 1))["list"].size(), 1u);
}

TEST(AccessKeySettingTest, TheKeyMasksInTheLogAndABadOneStopsTheStart) {
    testing_support::TempDir dir;
    server::ServerOptions options;
    options.accessKey = "Custom0Key1";
    TestServer custom("sqlite:" + (dir.path() / "a.db").string(), options);
    ASSERT_TRUE(custom.started());
    engine::Log::Info("the key is Custom0Key1");
    EXPECT_EQ(engine::Log::TakeLines().back().text, "the key is ***");
    // The key is a segment of the request path, so a slash would split it and a raw space would
    // end the path early.
    for (const char* bad : {"", "with/slash", "spa ce", "ключ"}) {
        options.accessKey = bad;
        server::ScoreServer server;
        EXPECT_FALSE(server.Start("127.0.0.1", 0, "sqlite:" + (dir.path() / "b.db").string(), options))
            << bad;
    }
}

}  // namespace
}  // namespace server_tests
