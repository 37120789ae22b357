// The background music as a recording device hears it: one first start, then each finished tune followed by the next.
#include "musicwatch.h"

#include "recordingmididevice.h"
#include "tunes.h"

// Holds the device by reference, so the device must outlive the watch; each check reads and then
// clears its call list.
MusicWatch::MusicWatch(RecordingMidiDevice &device, QString folder) : device_(device), folder_(std::move(folder)) {}

QString MusicWatch::tunePath(int track) const
{
    return folder_ + QLatin1Char('/') + QLatin1String(TuneFiles[track]);
}

// Takes a copy of the device's calls and clears the log, so each check sees only what came since
// the last one. It then consumes the calls in a fixed order: the first start once, one
// close-file-open-play group per expected switch, and a lone close at exit. Any call left over is
// a failure.
QString MusicWatch::check(bool exited)
{
    QStringList calls = device_.calls;
    device_.calls.clear();
    auto takeGroup = [&](const QStringList &group) {
        if (calls.mid(0, group.size()) != group)
            return false;
        calls = calls.mid(group.size());
        return true;
    };
    // Joined before any group is taken, so every message lists all the calls heard since the last
    // check, not just the unmatched rest.
    const QString heard = calls.join(QStringLiteral(", "));

    if (!started_) {
        if (!takeGroup({QStringLiteral("type sequencer"), QStringLiteral("file ") + tunePath(0), QStringLiteral("open"),
                        QStringLiteral("play")}))
            return QStringLiteral("the music did not start with the first tune: %1").arg(heard);
        started_ = true;
    }
    for (; expectedSwitches_ > 0; --expectedSwitches_) {
        // Tunes wrap around: with three files, the tune after track 2 is track 0.
        const int next = (track_ + 1) % int(TuneFiles.size());
        if (!takeGroup({QStringLiteral("close"), QStringLiteral("file ") + tunePath(next), QStringLiteral("open"),
                        QStringLiteral("play")}))
            return QStringLiteral("a finished tune was not followed by tune %1: %2").arg(next).arg(heard);
        track_ = next;
    }
    if (exited && !closed_) {
        if (!takeGroup({QStringLiteral("close")}))
            return QStringLiteral("the player was not closed at exit: %1").arg(heard);
        closed_ = true;
    }
    if (!calls.isEmpty())
        return QStringLiteral("the music was told more than it should: %1").arg(heard);
    return {};
}
