// Where the score file lives: beside the program, or per user when installed.
#include "scorefile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString FileName = QStringLiteral("cscore.txt");

bool isInstalledFolder(const QString &programFolder, const QString &installedFolder)
{
    const QString canonical = QFileInfo(programFolder).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    // The installed folder may itself be reached through a symbolic link
    // (say /usr/local being one), so compare with both spellings.
    return canonical == QDir::cleanPath(installedFolder)
           || canonical == QFileInfo(installedFolder).canonicalFilePath();
}

} // namespace

QString scoreFilePath(const QString &programFolder)
{
    return scoreFilePath(programFolder, QStringLiteral(DUOMORI_INSTALLED_DIR));
}

QString scoreFilePath(const QString &programFolder, const QString &installedFolder)
{
    if (isInstalledFolder(programFolder, installedFolder)) {
        // An installed program folder is not writable by its users.
        const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!dataFolder.isEmpty()) {
            QDir().mkpath(dataFolder);
            return dataFolder + u'/' + FileName;
        }
    }
    return programFolder + u'/' + FileName;
}
