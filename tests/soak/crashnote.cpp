// Says which seed and event were running when the soak crashes or hangs, where no test failure can.
#include "crashnote.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// A hang guard, not a speed target: no single event of the game comes near it.
constexpr unsigned WatchdogSeconds = 120;

constexpr std::array<int, 6> Signals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGALRM};
std::array<struct sigaction, Signals.size()> previous{};
char note[200] = "soak: no event has run yet\n";

void printNote(int signal)
{
    // Only async-signal-safe calls here.
    if (signal == SIGALRM) {
        static const char hang[] = "soak: an event has run for too long (hang)\n";
        [[maybe_unused]] const auto written = write(STDERR_FILENO, hang, sizeof hang - 1);
    }
    [[maybe_unused]] const auto written = write(STDERR_FILENO, note, std::strlen(note));
    for (std::size_t i = 0; i < Signals.size(); ++i) {
        if (Signals[i] == signal)
            sigaction(signal, &previous[i], nullptr);
    }
    // A hang ends as an abort; anything else is raised again for the handler
    // that was there before (the test framework's report, or the default).
    if (signal == SIGALRM) {
        std::signal(SIGABRT, SIG_DFL);
        std::abort();
    }
    raise(signal);
}

} // namespace

CrashNote::CrashNote()
{
    struct sigaction action {};
    action.sa_handler = printNote;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < Signals.size(); ++i)
        sigaction(Signals[i], &action, &previous[i]);
}

CrashNote::~CrashNote()
{
    alarm(0);
    for (std::size_t i = 0; i < Signals.size(); ++i)
        sigaction(Signals[i], &previous[i], nullptr);
}

void CrashNote::noteEvent(quint64 seed, qint64 event)
{
    std::snprintf(note, sizeof note,
                  "soak: seed %llu, event %lld; reproduce with DUOMORI_SOAK_SEED=%llu DUOMORI_SOAK_EVENTS=%lld\n",
                  static_cast<unsigned long long>(seed), static_cast<long long>(event),
                  static_cast<unsigned long long>(seed), static_cast<long long>(event));
    alarm(WatchdogSeconds);
}
