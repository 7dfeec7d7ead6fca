/*
 * Writes a text report when a fatal signal arrives, then lets that signal end the process. Install
 * prepares the folder name, the unwinder and a spare stack, and hooks the signals last. From then
 * on OnFatalSignal calls WriteReport, which puts the signal, time, process id, backtrace and
 * recorded session into a new file. The report's own text is built in fixed buffers and sent with
 * plain system calls, since the heap may be locked or damaged at that moment.
 */
#include "services/crash/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>
#include <cstring>
#include <string>
#include "engine/automation/SessionRecorder.h"
#include "engine/core/Log.h"

namespace services {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
// Install refuses longer folder names. The 256 extra bytes in Text leave room for the file name
// after the longest one.
constexpr size_t kMaxFolder = 3072;
constexpr int kMaxFrames = 64;

// Filled before any handler can run; only read inside it.
char g_folder[kMaxFolder];
// After a stack overflow the normal stack has no room for a handler, so the handler runs on this
// one.
alignas(16) char g_altStack[64 * 1024];

// A line built without the heap, as a signal handler must.
struct Text {
    char buf[kMaxFolder + 256];
    size_t len = 0;
    // One byte is kept for the terminator, so buf is a C string after every Add; text that does
    // not fit is cut silently.
    Text& Add(const char* s) {
        while (*s && len + 1 < sizeof buf) buf[len++] = *s++;
        buf[len] = '\0';
        return *this;
    }
    // width: the least number of digits, zeros in front.
    Text& Num(long long v, size_t width = 0) {
        char digits[24];
        size_t n = 0;
        const bool negative = v < 0;
        // Negating as unsigned avoids the overflow that the smallest long long would cause.
        unsigned long long u =
            negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        // Digits come out lowest first and are copied back in reverse: 7 with width 2 is stored as
        // '7', '0' and printed as "07". The loop runs at least once, so 0 prints a digit.
        do {
            digits[n++] = char('0' + u % 10);
            u /= 10;
        } while (u && n < sizeof digits);
        while (n < width && n < sizeof digits) digits[n++] = '0';
        if (negative) Add("-");
        while (n > 0 && len + 1 < sizeof buf) buf[len++] = digits[--n];
        buf[len] = '\0';
        return *this;
    }
    void WriteTo(int fd) const {
        size_t done = 0;
        while (done < len) {
            // write may take only part of the text, so the loop continues from what was accepted
            // and gives up on an error.
            ssize_t w = write(fd, buf + done, len - done);
            if (w <= 0) return;
            done += size_t(w);
        }
    }
};

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGBUS:
            return "SIGBUS";
    }
    return "signal";
}

// Calendar date of a UTC epoch in pure arithmetic (days-from-civil, inverted).
Text& AddUtc(Text& t, long long epochMs) {
    long long secs = epochMs / 1000;
    long long days = secs / 86400, rest = secs % 86400;
    // Moves day 0 from 1970-01-01 to 0000-03-01. Years then start in March and the leap day comes
    // last. Day 11016 becomes 730484.
    long long z = days + 719468;
    // An era is 400 years, or 146097 days; the adjustment rounds down for negative days. 730484
    // gives era 4 and day 146096 within it.
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. In the example yoe is 399 and doy 365, so mp is 11 and day 29:
    // February.
    long long mp = (5 * doy + 2) / 153;
    long long day = doy - (153 * mp + 2) / 5 + 1;
    long long month = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the next calendar year, hence the added 1: 399 + 1600 + 1 =
    // 2000, giving 2000-02-29.
    long long year = yoe + era * 400 + (month <= 2);
    t.Num(year, 4).Add("-").Num(month, 2).Add("-").Num(day, 2).Add("T");
    t.Num(rest / 3600, 2).Add(":").Num(rest / 60 % 60, 2).Add(":").Num(rest % 60, 2).Add(".");
    return t.Num(epochMs % 1000, 3).Add("Z");
}

// The session as a driver script up to the crash: `brickmoor --headless --script` on the lines
// after the marker replays it.
void WriteSession(int fd) {
    const char* data = nullptr;
    size_t size = 0;
    engine::SessionRecorder::CrashCopy(&data, &size);
    // Without a recorded session the report simply ends after the backtrace.
    if (!data || size == 0) return;
    Text marker;
    marker.Add("session script so far (replay with brickmoor --headless --script):\n");
    marker.WriteTo(fd);
    size_t done = 0;
    while (done < size) {
        ssize_t w = write(fd, data + done, size - done);
        if (w <= 0) return;
        done += size_t(w);
    }
}

void WriteReport(int sig) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The same milliseconds name the file and fill the time line, so the two agree.
    long long ms = (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
    Text path;
    path.Add(g_folder).Add("/crash-").Num(ms).Add(".txt");
    int fd = open(path.buf, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    Text head;
    head.Add("signal: ").Add(SignalName(sig)).Add(" (").Num(sig).Add(")\n");
    AddUtc(head.Add("time: "), ms).Add(" (").Num(ms).Add(" ms since 1970)\n");
    head.Add("pid: ").Num(getpid()).Add("\nbacktrace:\n");
    // Written before unwinding starts, so the signal and time are already in the file if the
    // backtrace itself faults.
    head.WriteTo(fd);
    void* frames[kMaxFrames];
    // This variant writes straight to the descriptor, whereas backtrace_symbols would allocate its
    // result.
    backtrace_symbols_fd(frames, backtrace(frames, kMaxFrames), fd);
    WriteSession(fd);
    close(fd);
}

void OnFatalSignal(int sig, siginfo_t*, void*) {
    WriteReport(sig);
    // Default action again: a raised signal ends the process on return, a faulting instruction
    // faults again.
    signal(sig, SIG_DFL);
    // The signal is blocked while its handler runs, so this one stays pending until the return.
    raise(sig);
}

}  // namespace

bool CrashHandler::Install(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string text = folder.string();
    // On failure no handler is installed and g_folder is left as it was.
    if (ec || text.empty() || text.size() >= kMaxFolder) {
        engine::Log::Warningf("crash reports cannot be written to \"{}\"; crash reporting is off", text);
        return false;
    }
    std::memcpy(g_folder, text.c_str(), text.size() + 1);
    // The first backtrace loads the unwinder, which allocates: do it now, not in the handler.
    void* warm[2];
    backtrace(warm, 2);
    stack_t alt{};
    alt.ss_sp = g_altStack;
    alt.ss_size = sizeof g_altStack;
    sigaltstack(&alt, nullptr);
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    // SA_ONSTACK selects the spare stack. SA_RESETHAND restores the default action on entry, so
    // the same signal cannot start a second report.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    // Hooked last, when everything the handler reads is in place.
    for (int sig : kSignals) sigaction(sig, &action, nullptr);
    engine::Log::Infof("crash reports go to \"{}\"", text);
    return true;
}

}  // namespace services
