// Where the score file lives: beside the program when it can be replaced there, else per user.
#include "scorefileplace.h"

#include "scorefile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString FileName = QStringLiteral("cscore.txt");

bool isInstalledFolder(const QString &programFolder, const QString &installedFolder, const QString &launcher)
{
    const QString canonical = QFileInfo(programFolder).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    // The installed folder may itself be reached through a symbolic link
    // (say /usr/local being one), so compare with both spellings.
    if (canonical == QDir::cleanPath(installedFolder) || canonical == QFileInfo(installedFolder).canonicalFilePath())
        return true;
    const QFileInfo link(programFolder + u'/' + launcher);
    return !launcher.isEmpty() && link.isSymLink() && QFileInfo(link.canonicalFilePath()).path() == canonical;
}

// Whether a save can replace the file at path: what stands there, links
// followed, is nothing or a regular file the player may write, and the
// folder it lies in takes new files (the save writes a temporary file there
// and renames it over the old one).
bool canReplace(const QString &path)
{
    const QFileInfo file(path);
    if (file.isSymLink() && !file.exists())
        return false; // a link into a missing folder
    if (file.exists() && !(file.isFile() && file.isWritable()))
        return false;
    const QString target = file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
    const QFileInfo folder(QFileInfo(target).absolutePath());
    return folder.isDir() && folder.isWritable();
}

} // namespace

ScoreFilePlace scoreFilePlace(const QString &programFolder)
{
    return scoreFilePlace(programFolder, QStringLiteral(DUOMORI_INSTALLED_DIR),
                          QStringLiteral(DUOMORI_LAUNCHER_FROM_PROGRAM));
}

ScoreFilePlace scoreFilePlace(const QString &programFolder, const QString &installedFolder,
                              const QString &launcherFromProgram)
{
    const QString besideProgram = programFolder + u'/' + FileName;
    if (!isInstalledFolder(programFolder, installedFolder, launcherFromProgram) && canReplace(besideProgram))
        return {besideProgram, QString()};

    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dataFolder.isEmpty())
        return {besideProgram, QString()}; // no home: the only place left
    QDir().mkpath(dataFolder);
    return {dataFolder + u'/' + FileName, besideProgram};
}

bool loadScores(ScoreTable &scoretable, const ScoreFilePlace &place)
{
    const bool readEarlier = !place.earlierFile.isEmpty() && !QFileInfo(place.file).exists()
                             && !QFileInfo(place.file).isSymLink();
    return LoadScoreFile(scoretable, readEarlier ? place.earlierFile : place.file);
}
