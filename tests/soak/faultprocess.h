// Runs the fault game helper for one case: directly, as an unprivileged user, or in a mount namespace with a broken disk.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class FaultFolder;

struct FaultRun
{
    bool finished = false;
    int exitCode = -1;
    QString output;
    QString errors;

    // Played through: a normal exit with status 0 and nothing on stderr.
    bool passed() const { return finished && exitCode == 0 && errors.isEmpty(); }
    QString report() const;
};

class FaultProcess
{
public:
    enum class Wrapper {
        None,
        Unprivileged,     // as the user "nobody" when run as root, since root ignores permission bits
        ReadOnlyMount,    // the program folder is a tmpfs mounted read-only
        FullDiskMount,    // the program folder is a small tmpfs, filled up
        ReplacedSoundFonts, // a tmpfs lies over the soundfont folder, holding $FAULT_FONT (if set) as the first choice
    };

    // Why the wrapper cannot be used here, or an empty text when it can.
    static QString unavailable(Wrapper wrapper);

    // Runs the helper on the folder with the arguments, its environment
    // completed by `extra`.
    static FaultRun run(FaultFolder &folder, const QStringList &arguments, Wrapper wrapper = Wrapper::None,
                        const QProcessEnvironment &extra = {});
};
