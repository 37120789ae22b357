// Runs the fault game helper for one case: directly, as an unprivileged user, or in a mount namespace with a broken disk.
#include "faultprocess.h"

#include "faultfolder.h"
#include "soundfontchoice.h"

#include <QTemporaryDir>

#include <optional>
#include <unistd.h>

namespace {

// Must equal the ids in AsNobody: handOver gives the folders to this id before setpriv switches
// the helper to it.
constexpr uid_t Nobody = 65534;
// A hang guard, not a speed target: a whole run takes about a second.
constexpr int ProcessTimeoutMs = 60000;

// Sets the real and effective user and group to nobody and drops supplementary groups, so no group
// root belongs to grants access.
const QStringList AsNobody{"--reuid=65534", "--regid=65534", "--clear-groups"};

// Each script prepares the namespace, then runs the helper ("$@"). The
// program folder's contents move onto the new file system first.
const char *const MoveOntoTmpfs = R"sh(
mkdir "$FAULT_DIR.stage" && cp -a "$FAULT_DIR"/. "$FAULT_DIR.stage"/
mount -t tmpfs -o size=$FAULT_SIZE tmpfs "$FAULT_DIR"
cp -a "$FAULT_DIR.stage"/. "$FAULT_DIR"/
)sh";
// Remounting read-only after MoveOntoTmpfs keeps the copied tunes and score file readable while
// every write fails. MoveOntoTmpfs begins with a newline, which separates it from the "set -e"
// placed before it.
const char *const ReadOnlyScript = R"sh(
mount -o remount,ro "$FAULT_DIR"
exec "$@"
)sh";
// cat fails once the tmpfs is full. The `|| true` keeps that expected failure from ending the
// script under set -e, and its error message is discarded.
const char *const FullDiskScript = R"sh(
cat /dev/zero > "$FAULT_DIR/filler" 2>/dev/null || true
exec "$@"
)sh";
// An empty tmpfs hides whatever fonts lay in that folder. Under set -e, a failed mkdir, mount or
// cp ends the script before the helper runs.
const char *const ReplaceSoundFontsScript = R"sh(set -e
mkdir -p "$(dirname "$FAULT_FONT_PATH")"
mount -t tmpfs tmpfs "$(dirname "$FAULT_FONT_PATH")"
if [ -n "$FAULT_FONT" ]; then cp "$FAULT_FONT" "$FAULT_FONT_PATH"; fi
exec "$@"
)sh";

// Also false when the program cannot start, since waitForFinished then returns false, and when it
// exceeds the timeout.
bool runs(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(ProcessTimeoutMs) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

// How to enter a mount namespace where tmpfs can be mounted: as root
// directly, as anyone else inside a user namespace of their own.
std::optional<QString> mountNamespaceFlag()
{
    // The static initialiser probes only once per process. It tries a plain mount namespace (-m)
    // first, then one with the caller mapped to root in a new user namespace (-rm). Private
    // propagation keeps the probe mount from reaching the parent namespace.
    static const std::optional<QString> flag = []() -> std::optional<QString> {
        QTemporaryDir probe;
        for (const QString &flag : {QStringLiteral("-m"), QStringLiteral("-rm")}) {
            if (runs("unshare", {flag, "--propagation", "private", "sh", "-c", "mount -t tmpfs tmpfs \"$1\"", "sh",
                                 probe.path()}))
                return flag;
        }
        return std::nullopt;
    }();
    return flag;
}

bool isRoot()
{
    return geteuid() == 0;
}

} // namespace

QString FaultRun::report() const
{
    // The exit code is shown even for an unfinished run. The final arg fills %3 and %4 together.
    return QStringLiteral("%1, exit code %2\n--- stdout:\n%3--- stderr:\n%4")
        .arg(finished ? "finished" : "did not finish")
        .arg(exitCode)
        .arg(output, errors);
}

QString FaultProcess::unavailable(Wrapper wrapper)
{
    switch (wrapper) {
    case Wrapper::None:
        return {};
    case Wrapper::Unprivileged:
        // A non-root caller needs no switch, since permission bits already apply to it. Root needs
        // setpriv to succeed in running true as nobody.
        if (!isRoot() || runs("setpriv", AsNobody + QStringList{"true"}))
            return {};
        return QStringLiteral("running as root, which ignores permission bits, and setpriv cannot switch to the user nobody");
    case Wrapper::ReadOnlyMount:
    case Wrapper::FullDiskMount:
    case Wrapper::ReplacedSoundFonts:
        // All three mount wrappers rely on the same cached probe.
        if (mountNamespaceFlag())
            return {};
        return QStringLiteral("no mount namespace with tmpfs can be made here: neither root nor user namespaces are available");
    }
    return QStringLiteral("unknown wrapper");
}

FaultRun FaultProcess::run(FaultFolder &folder, const QStringList &arguments, Wrapper wrapper,
                           const QProcessEnvironment &extra)
{
    // Starts from the caller's environment; extra is inserted last so its entries override the
    // ones set here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.runtimePath());
    // Per-user scores go below the case's own home, never the real one.
    environment.insert(QStringLiteral("HOME"), folder.homePath());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.dataHomePath());
    environment.insert(extra);

    const QString helper = QStringLiteral(DUOMORI_FAULTGAME);
    // The helper path stays first so that wrappers can run the list as a command. The direct run
    // drops it with mid(1).
    const QStringList helperArguments = QStringList{helper, "--folder", folder.path()} + arguments;
    QString program = helper;
    QStringList programArguments = helperArguments.mid(1);
    auto inMountNamespace = [&](const QString &script, const QString &size) {
        environment.insert(QStringLiteral("FAULT_DIR"), folder.path());
        environment.insert(QStringLiteral("FAULT_SIZE"), size);
        program = QStringLiteral("unshare");
        // With sh -c, the word after the script becomes $0 and helperArguments become "$@", which
        // the scripts exec. The value_or fallback applies only when the probe found no flag, which
        // unavailable reports.
        programArguments = QStringList{mountNamespaceFlag().value_or("-m"), "--propagation", "private", "sh", "-c",
                                       script, "sh"}
                           + helperArguments;
    };
    switch (wrapper) {
    case Wrapper::None:
        break;
    case Wrapper::Unprivileged:
        // A non-root caller runs the helper directly.
        if (isRoot()) {
            if (!folder.handOver(Nobody, Nobody)) {
                FaultRun failed;
                failed.errors = QStringLiteral("the runtime and home folders could not be handed over to nobody\n");
                return failed;
            }
            program = QStringLiteral("setpriv");
            programArguments = AsNobody + helperArguments;
        }
        break;
    case Wrapper::ReadOnlyMount:
        // The read-only tmpfs only needs room for the copied folder; the full-disk one is kept
        // small so that cat fills it.
        inMountNamespace(QStringLiteral("set -e") + MoveOntoTmpfs + ReadOnlyScript, QStringLiteral("1m"));
        break;
    case Wrapper::FullDiskMount:
        inMountNamespace(QStringLiteral("set -e") + MoveOntoTmpfs + FullDiskScript, QStringLiteral("256k"));
        break;
    case Wrapper::ReplacedSoundFonts:
        // Every candidate lies in the one folder the tmpfs covers.
        environment.insert(QStringLiteral("FAULT_FONT_PATH"), soundFontCandidates().constFirst());
        inMountNamespace(QString::fromLatin1(ReplaceSoundFontsScript), QString());
        break;
    }

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, programArguments);
    FaultRun run;
    // Both a timeout and a crash leave finished false; exitCode is still read and reported.
    run.finished = process.waitForFinished(ProcessTimeoutMs) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    // After a timeout the process is still running. Killing it and waiting lets it end before
    // QProcess is destroyed, and the added stderr text makes passed() fail.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        run.errors += QStringLiteral("(hung: killed after %1 s)\n").arg(ProcessTimeoutMs / 1000);
    }
    return run;
}
