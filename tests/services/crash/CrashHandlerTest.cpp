/*
 * Crashes child processes on purpose and reads the reports they leave behind. CrashWith installs
 * the handler and dies in the child, EXPECT_EXIT checks in the parent which signal killed it, and
 * OnlyReport then reads the single report from the folder both share. The remaining tests cover
 * the session script inside a report and a folder that cannot be made.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "engine/automation/SessionRecorder.h"
#include "services/crash/CrashHandler.h"
#include "support/EngineFixture.h"

namespace {

std::string OnlyReport(const std::filesystem::path& folder) {
    std::string text;
    int count = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the name begins with "crash-".
        EXPECT_EQ(entry.path().filename().string().rfind("crash-", 0), 0u) << entry.path();
        EXPECT_EQ(entry.path().extension(), ".txt");
        std::ifstream in(entry.path());
        std::stringstream s;
        s << in.rdbuf();
        text = s.str();
    }
    EXPECT_EQ(count, 1);
    return text;
}

[[noreturn]] void CrashWith(int sig, const std::filesystem::path& folder) {
    services::CrashHandler::Install(folder);
    if (sig == SIGSEGV) {
        // A real fault, not a raised signal: the handler returns into the faulting instruction.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
    }
    raise(sig);
    // Reached only if the signal did not kill the process; it keeps the promise not to return.
    std::abort();
}

}  // namespace

// The child is forked (the default death-test style), so it writes where the parent looks.
class CrashHandlerTest : public ::testing::TestWithParam<std::pair<int, const char*>> {
protected:
    testing_support::TempDir dir_;
};

TEST_P(CrashHandlerTest, WritesAReportThenDiesOfTheSameSignal) {
    const auto [sig, name] = GetParam();
    const auto folder = dir_.path() / "crashes";
    // The child must die of the signal itself, so a handler that wrote its report and then exited
    // normally would fail here.
    EXPECT_EXIT(CrashWith(sig, folder), ::testing::KilledBySignal(sig), "");

    const std::string report = OnlyReport(folder);
    // For SIGSEGV on Linux the expected line is "signal: SIGSEGV (11)".
    EXPECT_NE(report.find(std::string("signal: ") + name + " (" + std::to_string(sig) + ")\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\ntime: 20"), std::string::npos) << report;
    const size_t trace = report.find("backtrace:\n");
    ASSERT_NE(trace, std::string::npos) << report;
    // The heading takes 11 characters, so this asks for at least 10 more after it.
    EXPECT_GT(report.size(), trace + 20) << "no frames in\n" << report;
}

INSTANTIATE_TEST_SUITE_P(FatalSignals, CrashHandlerTest,
                         ::testing::Values(std::pair{SIGSEGV, "SIGSEGV"}, std::pair{SIGABRT, "SIGABRT"},
                                           std::pair{SIGFPE, "SIGFPE"}, std::pair{SIGILL, "SIGILL"},
                                           std::pair{SIGBUS, "SIGBUS"}),
                         [](const auto& info) { return std::string(info.param.second); });

TEST(CrashHandlerSession, TheReportKeepsTheSessionSoFarAsAScriptThatReplaysIt) {
    testing_support::TempDir dir;
    const auto folder = dir.path() / "crashes";
    auto crash = [&] {
        // Still alive at the crash, because CrashWith never returns and the recorder's destructor
        // does not run.
        engine::SessionRecorder session({}, "2026-01-05T09:00:00", 7);
        session.Add(182, "press btnClassic");
        CrashWith(SIGABRT, folder);
    };
    EXPECT_EXIT(crash(), ::testing::KilledBySignal(SIGABRT), "");
    const std::string report = OnlyReport(folder);
    const size_t script = report.find("session script so far");
    ASSERT_NE(script, std::string::npos) << report;
    // The action added at frame 182 is written as 181 frames to step and then the press. The
    // search starts at the heading, so the script must follow it.
    EXPECT_NE(report.find("clock set 2026-01-05T09:00:00\nseed 7\nframes 181\npress btnClassic\n", script),
              std::string::npos)
        << report;
}

TEST(CrashHandlerInstall, AFolderThatCannotBeMadeTurnsReportingOff) {
    testing_support::TempDir dir;
    // A regular file stands where the parent folder should be, so creating "crashes" under it must
    // fail.
    std::ofstream(dir.path() / "file") << "x";
    EXPECT_FALSE(services::CrashHandler::Install(dir.path() / "file" / "crashes"));
}
