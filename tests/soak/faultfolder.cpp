// A program folder for one fault case: the tunes, a score file in some state, its permissions, and files kept aside.
#include "faultfolder.h"

#include "installedsoundfont.h"
#include "scorefilewatch.h"
#include "tunes.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Wraps chmod, passing the path in the platform's file-name encoding so that non-ASCII paths reach
// the system unchanged. It returns true only when chmod returned 0.
bool setMode(const QString &path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

} // namespace

FaultFolder::FaultFolder()
{
    const QDir base(dir_.path());
    // The && chain stops at the first failing step, so valid_ is true only if the temporary folder
    // exists and every sub-folder was made. The base gets 0755 so another user can pass through it
    // after handOver, and the runtime folder gets 0700, the mode Qt checks for a runtime
    // directory.
    valid_ = dir_.isValid() && setMode(dir_.path(), 0755) && base.mkdir(QStringLiteral("game"))
             && base.mkdir(QStringLiteral("runtime")) && setMode(runtimePath(), 0700)
             && base.mkdir(QStringLiteral("home"));
}

QString FaultFolder::path() const
{
    return dir_.filePath(QStringLiteral("game"));
}

// The User path is built on dataHomePath, the same value FaultProcess::run passes as
// XDG_DATA_HOME, so both sides point at one file.
QString FaultFolder::scoreFilePath(Place place) const
{
    // The game keeps its per-user scores in the folder named after it.
    if (place == Place::User)
        return dataHomePath() + QStringLiteral("/duomori/cscore.txt");
    return path() + QStringLiteral("/cscore.txt");
}

QString FaultFolder::dataHomePath() const
{
    // The XDG default data folder, taken below the case's own home rather than the real one.
    return homePath() + QStringLiteral("/.local/share");
}

QString FaultFolder::runtimePath() const
{
    return dir_.filePath(QStringLiteral("runtime"));
}

QString FaultFolder::homePath() const
{
    return dir_.filePath(QStringLiteral("home"));
}

QStringList FaultFolder::tuneNames()
{
    QStringList names;
    // Keeps the order of TuneFiles, which the helper's music-cycle check relies on when it
    // compares the order in which tunes were opened.
    for (const char *name : TuneFiles)
        names << QLatin1String(name);
    return names;
}

bool FaultFolder::copyTunes()
{
    for (const QString &name : tuneNames()) {
        // Stops at the first failed copy. QFile::copy does not overwrite, so calling this a second
        // time on the same folder returns false.
        if (!QFile::copy(QStringLiteral(DUOMORI_MUSIC_DIR "/") + name, path() + u'/' + name))
            return false;
    }
    return true;
}

bool FaultFolder::write(const QString &name, const QByteArray &bytes)
{
    return writeFile(path() + u'/' + name, bytes);
}

// Each kind leaves its state at the program-place score path. The bytes are used only by Bytes and
// LinkToFile. Missing creates nothing and only checks that the path is free.
bool FaultFolder::placeScoreFile(ScoreFile kind, const QByteArray &bytes)
{
    switch (kind) {
    case ScoreFile::Missing:
        return !QFileInfo::exists(scoreFilePath());
    case ScoreFile::Bytes:
        return writeFile(scoreFilePath(), bytes);
    case ScoreFile::Directory:
        return QDir().mkdir(scoreFilePath());
    case ScoreFile::NamedPipe:
        // Like the other kinds, this fails if anything already lies at the path.
        return ::mkfifo(QFile::encodeName(scoreFilePath()).constData(), 0644) == 0;
    case ScoreFile::LinkToDevice: {
        // The null device's numbers; the node lies in this folder, so that
        // whatever happens to it happens to nothing else.
        const QString node = dir_.filePath(QStringLiteral("null"));
        // The node is made before the link, so a failed mknod returns false without leaving a
        // dangling link behind.
        return ::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0
               && QFile::link(node, scoreFilePath());
    }
    case ScoreFile::LinkToFile:
        // The target is written in the base folder beside the program folder, so the link leads
        // out of it. An empty result from writeAside marks failure and stops the link from being
        // made.
        return !writeAside(QStringLiteral("elsewhere.txt"), bytes).isEmpty()
               && QFile::link(dir_.filePath(QStringLiteral("elsewhere.txt")), scoreFilePath());
    case ScoreFile::DanglingLink:
        // This method does not create the absent folder, so the link has no target unless
        // something else makes one.
        return QFile::link(dir_.filePath(QStringLiteral("absent/cscore.txt")), scoreFilePath());
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

QString FaultFolder::writeAside(const QString &name, const QByteArray &bytes)
{
    const QString aside = dir_.filePath(name);
    return writeFile(aside, bytes) ? aside : QString();
}

bool FaultFolder::setModes(int folderMode, int fileMode)
{
    // A missing score file skips its chmod, so Missing and DanglingLink cases still succeed.
    // QFileInfo::exists follows links, so a dangling link counts as missing, and chmod on a link
    // changes the mode of its target.
    return setMode(path(), folderMode) && (!QFileInfo::exists(scoreFilePath()) || setMode(scoreFilePath(), fileMode));
}

bool FaultFolder::placeUserScoreFile(const QByteArray &bytes, int folderMode)
{
    const QString file = scoreFilePath(Place::User);
    const QString folder = QFileInfo(file).path();
    // mkpath creates the whole chain below the home. The folder's mode is applied last, after the
    // file is written, so a mode without write permission does not block writing the file.
    return QDir().mkpath(folder) && writeFile(file, bytes) && setMode(folder, folderMode);
}

bool FaultFolder::handOver(uid_t user, gid_t group)
{
    // Only these two folders change owner, not their contents and not the program folder, whose
    // access is governed by setModes instead.
    for (const QString &folder : {runtimePath(), homePath()}) {
        if (::chown(QFile::encodeName(folder).constData(), user, group) != 0)
            return false;
    }
    return true;
}

bool FaultFolder::scoreFileIs(const QString &state, const QByteArray &old, Place place) const
{
    // Any kind other than a regular file is matched by name against state. For example, a
    // directory matches only "directory".
    const QString kind = ScoreFileWatch::placeKind(scoreFilePath(place));
    if (kind != QLatin1String("file"))
        return kind == state;
    const std::optional<QByteArray> bytes = ScoreFileWatch::read(scoreFilePath(place));
    if (!bytes)
        return false;
    if (state == QLatin1String("old"))
        return *bytes == old;
    // "new" requires bytes that differ from old and that brokenLines, given old's lines, finds no
    // fault in. A file still holding the old bytes therefore never counts as "new", even if it is
    // well formed.
    return state == QLatin1String("new") && *bytes != old
           && ScoreFileWatch::brokenLines(*bytes, ScoreFileWatch::linesOf(old)).isEmpty();
}

QString FaultFolder::scoreFileState(Place place) const
{
    const QString kind = ScoreFileWatch::placeKind(scoreFilePath(place));
    // Builds a readable description for failure reports. Unlike scoreFileIs, it checks the lines
    // without reference to any old content.
    if (kind != QLatin1String("file"))
        return QStringLiteral("the score file is %1").arg(kind);
    const std::optional<QByteArray> bytes = ScoreFileWatch::read(scoreFilePath(place));
    if (!bytes)
        return QStringLiteral("the score file is unreadable");
    const QString broken = ScoreFileWatch::brokenLines(*bytes);
    return QStringLiteral("the score file holds %1 bytes: %2")
        .arg(bytes->size())
        .arg(broken.isEmpty() ? QStringLiteral("ten good lines") : broken);
}

QByteArray FaultFolder::truncatedSoundFont(int size)
{
    QFile font(installedSoundFont());
    // Yields at most size bytes, fewer if the font is shorter, and an empty array if the font
    // cannot be opened.
    return font.open(QIODevice::ReadOnly) ? font.read(size) : QByteArray();
}

QProcessEnvironment FaultFolder::noAudioDeviceEnvironment()
{
    QProcessEnvironment environment;
    // Nothing here creates a no-pulse socket, so PulseAudio clients find no server at this
    // address.
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir_.filePath(QStringLiteral("no-pulse")));
    const QString emptyAlsaConfig = dir_.filePath(QStringLiteral("asound.conf"));
    // ALSA then reads an empty configuration and so has no device definitions.
    writeFile(emptyAlsaConfig, {});
    environment.insert(QStringLiteral("ALSA_CONFIG_PATH"), emptyAlsaConfig);
    return environment;
}
