#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>
#include "engine/store/PrefStore.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr int kKillsInTheSuite = 50;
// The games spend most of their time waiting on their service threads.
constexpr int kGamesAtOnce = 8;
constexpr const char* kHomeScript = "frames 450\ndump\n";

// BRICKMOOR_KILLS=1000 for the long run.
int Kills() {
    const char* n = std::getenv("BRICKMOOR_KILLS");
    return n ? std::max(1, std::atoi(n)) : kKillsInTheSuite;
}

// Home, a classic run of ten shots, a relaunch that continues the stored run, ten shots more; the
// stored preferences printed after every shot.
std::string PlayScript() {
    const int columns[] = {2, 0, 4, 1, 3, 2, 2, 0, 1, 4, 3, 3, 0, 2, 1, 4, 2, 3, 0, 1};
    std::string s = "frames 450\npress btnClassic\nframes 30\npress btnPlay\nframes 60\n";
    for (int i = 0; i < 20; ++i) {
        s += "shoot " + std::to_string(columns[i]) + "\nframes 100\nprefs\n";
        if (i == 9) s += "restart\nframes 450\npress btnClassic\nframes 30\npress btnContinue\nframes 60\n";
    }
    return s;
}

// Runs the game headless on data with the script; once it has printed `killAfter` lines (never,
// if 0) it is killed with SIGKILL. Returns the lines it printed in full.
std::vector<std::string> RunGame(const fs::path& data, const fs::path& script, int killAfter) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};  // not inherited by the games started beside it
    pid_t pid = fork();
    if (pid == 0) {
        // Only calls that are safe after a fork in a program with threads, until exec.
        dup2(fds[1], STDOUT_FILENO);
        dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(BRICKMOOR_BIN, BRICKMOOR_BIN, "--headless", "--seed", "5", "--data-dir", data.c_str(),
              "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    std::vector<std::string> lines;
    char* buf = nullptr;
    size_t cap = 0;
    ssize_t n;
    while ((n = getline(&buf, &cap, out)) > 0) {
        // A line cut by the kill is not one the game printed.
        if (buf[n - 1] == '\n') lines.emplace_back(buf, size_t(n - 1));
        if (int(lines.size()) == killAfter) kill(pid, SIGKILL);
    }
    std::free(buf);
    std::fclose(out);
    waitpid(pid, nullptr, 0);
    return lines;
}

// A key's value as a line of a report: stored runs are long.
std::string Brief(const json& prefs, const std::string& key) {
    if (!prefs.contains(key)) return "nothing";
    std::string text = prefs[key].dump();
    return text.size() > 60 ? text.substr(0, 60) + "..." : text;
}

json StoredJson(const engine::PrefStore& store) {
    json out = json::object();
    for (const auto& e : store.Stored()) std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
    return out;
}

// After a kill that came once `shown` of the reference's prefs lines were printed: the store opens
// clean, holds each key as the last line showed it or as a later line of the run does, and home
// shows. Empty when all holds, else what did not.
std::string CheckAfterKill(const fs::path& data, const fs::path& homeScript,
                           const std::vector<json>& reference, const std::vector<std::string>& printed) {
    for (size_t i = 0; i < printed.size(); ++i)
        if (i >= reference.size() || json::parse(printed[i]) != reference[i])
            return "the run differs from the reference at line " + std::to_string(i + 1);
    json disk;
    {
        engine::PrefStore store(data / "prefs.sqlite");
        if (store.status().health != engine::PrefStore::Health::Ok)
            return "the store does not open clean: " + store.status().reason;
        disk = StoredJson(store);
    }
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            return "the store was set aside as damaged";
    if (!printed.empty()) {
        const size_t last = printed.size() - 1;
        json keys = reference[last];
        for (auto& [key, value] : disk.items()) keys[key] = value;
        for (auto& [key, unused] : keys.items()) {
            bool allowed = false;
            for (size_t j = last; j < reference.size() && !allowed; ++j)
                allowed = reference[j].contains(key) ? disk.contains(key) && disk[key] == reference[j][key]
                                                     : !disk.contains(key);
            if (!allowed)
                return "\"" + key + "\" is " + Brief(disk, key) + " on disk; prefs had shown " +
                       Brief(reference[last], key);
        }
    }
    std::vector<std::string> home = RunGame(data, homeScript, 0);
    if (home.size() != 1) return "the game did not reach home after the kill";
    json dump = json::parse(home[0]);
    if (dump["popupShown"] != "HOME" || dump["storage"] != "ok")
        return "after the kill the game shows " + dump["popupShown"].dump() + " with storage " +
               dump["storage"].dump();
    return {};
}
}  // namespace

// The game killed at random moments of play (SIGKILL, at whatever frame it is in, mid-commit
// included) loses nothing that `prefs` had shown as stored, opens its store clean and reaches home.
TEST(KillTest, NothingShownAsStoredIsLostAndHomeShowsAfterEveryKill) {
    testing_support::TempDir dir;
    const fs::path seed = dir.path() / "seed";
    {
        engine::PrefStore store(seed / "prefs.sqlite");
        store.SetInt("Is Tutorial Done", 1);
        store.SetInt("Is Tutorial Boost Done", 1);
    }
    const fs::path script = dir.path() / "play.txt", homeScript = dir.path() / "home.txt";
    std::ofstream(script) << PlayScript();
    std::ofstream(homeScript) << kHomeScript;

    fs::copy(seed, dir.path() / "reference", fs::copy_options::recursive);
    std::vector<json> reference;
    for (const std::string& line : RunGame(dir.path() / "reference", script, 0))
        reference.push_back(json::parse(line));
    ASSERT_EQ(reference.size(), 20u) << "the play script no longer plays through";

    const int kills = Kills();
    std::mt19937 rng(21);
    std::vector<int> killAfter(size_t(kills), 0);
    // From after the first shot to after the last, when the game is on its way out.
    for (int& k : killAfter) k = std::uniform_int_distribution<int>(1, int(reference.size()))(rng);
    std::vector<std::string> failures(static_cast<size_t>(kills));
    std::atomic<int> next{0};
    std::vector<std::thread> games;
    for (int t = 0; t < kGamesAtOnce; ++t)
        games.emplace_back([&] {
            for (int i; (i = next++) < kills;) {
                const fs::path data = dir.path() / ("kill-" + std::to_string(i));
                fs::copy(seed, data, fs::copy_options::recursive);
                auto printed = RunGame(data, script, killAfter[size_t(i)]);
                failures[size_t(i)] = CheckAfterKill(data, homeScript, reference, printed);
                if (failures[size_t(i)].empty()) fs::remove_all(data);
            }
        });
    for (auto& g : games) g.join();
    int failed = 0;
    for (int i = 0; i < kills; ++i)
        if (!failures[size_t(i)].empty() && ++failed <= 5)
            ADD_FAILURE() << "kill " << i << " (after " << killAfter[size_t(i)]
                          << " lines): " << failures[size_t(i)];
    EXPECT_EQ(failed, 0) << "of " << kills << " kills";
}
