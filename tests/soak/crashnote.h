// Says which seed and event were running when the soak crashes or hangs, where no test failure can.
#pragma once

#include <QtGlobal>

// While it lives, a crash signal or an event that runs past the watchdog
// prints the last noted seed and event on stderr, then lets the crash go on.
class CrashNote
{
public:
    CrashNote();
    ~CrashNote();
    CrashNote(const CrashNote &) = delete;
    CrashNote &operator=(const CrashNote &) = delete;

    // Notes the event about to run and rearms the watchdog for it.
    void noteEvent(quint64 seed, qint64 event);
};
