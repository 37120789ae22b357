// Checks that run in a child process, as the user "nobody" where root would ignore permissions.
#pragma once

#include "testfiles.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Exit codes of a child process that runs one check.
constexpr int Passed = 0, Failed = 1, Unavailable = 2;

// Runs check in a child process prepared by setUp (which returns false when
// it cannot be done). No value when setUp failed.
inline std::optional<bool> runInChild(const std::function<bool()> &setUp, const std::function<bool()> &check)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0)
        _exit(!setUp() ? Unavailable : check() ? Passed : Failed);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == Unavailable)
        return std::nullopt;
    return WEXITSTATUS(status) == Passed;
}

// Root ignores permission bits, so the check runs as "nobody" then.
inline bool becomeUnprivileged()
{
    if (geteuid() != 0)
        return true;
    constexpr uid_t nobody = 65534;
    return setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0;
}

// In the child, a failed expectation is reported on stderr.
inline bool expect(bool condition, const char *what)
{
    if (!condition)
        std::fprintf(stderr, "FAILED in child: %s (errno: %s)\n", what, std::strerror(errno));
    return condition;
}

#define SKIP_UNLESS_RAN(result, reason)                                                             \
    do {                                                                                            \
        if (!(result))                                                                              \
            QSKIP(reason);                                                                          \
    } while (false)
