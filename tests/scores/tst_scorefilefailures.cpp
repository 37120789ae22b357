// Tests that a score file which cannot be read or saved costs nothing on disk.
#include "childcheck.h"
#include "scorefile.h"
#include "scoretablefixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// The old score file that a failed save must leave byte for byte: one 22-byte line and its CR LF.
const QByteArray OldFile = "Old       9999      9\r\n";

// True only when one write takes all of the text; the descriptor is closed either way.
bool writeProcFile(const char *path, const QByteArray &text)
{
    const int fd = open(path, O_WRONLY);
    const bool written = fd >= 0 && write(fd, text.constData(), text.size()) == text.size();
    if (fd >= 0)
        close(fd);
    return written;
}

// A mount namespace of the child's own, where it may mount: root's directly,
// anyone else's inside a user namespace of its own.
bool enterPrivateMountNamespace()
{
    // Without root, the user namespace is what allows the mount. The kernel wants setgroups denied
    // before an unprivileged process may write gid_map, so the three writes keep this order; each
    // maps the caller's old id to 0 in the new namespace.
    if (geteuid() != 0) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0
            || !writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
            || !writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return false;
    } else if (unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    // Making every mount private stops the tmpfs mounted later from reaching the parent's
    // namespace.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Writes 512-byte blocks until a write fails; the result is true only if it failed with ENOSPC,
// meaning the file system is really full.
bool fillUp(const QString &path)
{
    const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0)
        return false;
    const QByteArray block(512, 'x');
    while (write(fd, block.constData(), block.size()) > 0) {
    }
    // errno is read before close, which could change it.
    const bool full = errno == ENOSPC;
    close(fd);
    return full;
}

enum class BrokenFileSystem { Full, ReadOnly };

} // namespace

// Lets the enum be stored in a QTest data column.
Q_DECLARE_METATYPE(BrokenFileSystem)

class TestScoreFileFailures : public QObject
{
    Q_OBJECT

private slots:
    void saveOnBrokenFileSystem_data();
    void saveOnBrokenFileSystem();
    void saveInUnwritableFolder();
    void saveInMissingFolder();
    void saveReplacesTheWholeFile();
    void unreadableFileLeavesTheTable();
    void namedPipeIsNeitherReadNorReplaced();
    void linkToSomethingElseThanAFileIsKept();
};

void TestScoreFileFailures::saveOnBrokenFileSystem_data()
{
    QTest::addColumn<BrokenFileSystem>("broken");

    QTest::newRow("file system full") << BrokenFileSystem::Full;
    QTest::newRow("file system read-only") << BrokenFileSystem::ReadOnly;
}

void TestScoreFileFailures::saveOnBrokenFileSystem()
{
    QFETCH(BrokenFileSystem, broken);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();
    const QString path = folder + "/cscore.txt";
    const ScoreTable table = tableOf({{text("New"), number(850), number(95)}});

    // A small tmpfs holds the old file; the save must fail and leave it be.
    const std::optional<bool> kept = runInChild(
        [&] {
            return enterPrivateMountNamespace()
                   && mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
        },
        [&] {
            // The old file is written on the tmpfs, inside the child, before the file system is
            // broken.
            if (!expect(writeFile(path, OldFile), "old file written"))
                return false;
            // The tmpfs is filled after the old file exists, so the save has no room for a new
            // file.
            if (broken == BrokenFileSystem::Full && !expect(fillUp(folder + "/filler"), "disk filled"))
                return false;
            if (broken == BrokenFileSystem::ReadOnly
                && !expect(mount(nullptr, QFile::encodeName(folder).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                                 nullptr) == 0,
                           "remounted read-only"))
                return false;
            // The filler is the only other file allowed; any extra name, such as a leftover
            // temporary file from the save, fails the check.
            QStringList expectedFiles{"cscore.txt"};
            if (broken == BrokenFileSystem::Full)
                expectedFiles.append("filler");
            return expect(!SaveScoreFile(table, path), "save reported as failed")
                   && expect(fileBytes(path) == OldFile, "old file intact")
                   && expect(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)
                                 == expectedFiles,
                             "no temporary file left");
        });
    // Skips when the child could not set up its mount; otherwise a false result fails the test.
    SKIP_UNLESS_RAN(kept, "no tmpfs can be mounted here: neither root nor user namespaces are available");
    QVERIFY2(*kept, "see the child's message above");
}

void TestScoreFileFailures::saveInUnwritableFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();
    const QString path = folder + "/cscore.txt";
    QVERIFY(writeFile(path, OldFile));
    // Others may list and enter the folder but not write in it.
    const auto readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(folder, readAndEnter));

    // The save runs in a child process that drops its privileges.
    const std::optional<bool> saved = runInChild(becomeUnprivileged, [&] {
        return SaveScoreFile(tableOf({{text("New"), number(850), number(95)}}), path);
    });
    // Write permission comes back before any check that could return early, so QTemporaryDir can
    // still delete the folder.
    QVERIFY(QFile::setPermissions(folder, readAndEnter | QFile::WriteOwner));
    SKIP_UNLESS_RAN(saved, "running as root, and no switch to the user \"nobody\" is possible");

    QVERIFY(!*saved);
    QCOMPARE(fileBytes(path), OldFile);
    // Besides failing, the save leaves the old bytes and no other file in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"cscore.txt"});
}

void TestScoreFileFailures::saveInMissingFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The save fails and does not create the missing folder.
    QVERIFY(!SaveScoreFile(ScoreTable(), dir.filePath("absent/cscore.txt")));
    QVERIFY(!QFileInfo::exists(dir.filePath("absent")));
}

void TestScoreFileFailures::saveReplacesTheWholeFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("cscore.txt");
    // The old file is longer than anything the save writes.
    QVERIFY(writeFile(path, QByteArray(5000, 'x')));

    QVERIFY(SaveScoreFile(ScoreTable(), path));
    // Exactly ScoreTable::Places blank lines of 20 spaces and CR LF, with none of the old 5000
    // bytes left after them.
    QCOMPARE(fileBytes(path), QByteArray(QByteArray(20, ' ') + "\r\n").repeated(ScoreTable::Places));
}

void TestScoreFileFailures::unreadableFileLeavesTheTable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Others may enter the folder, so the unprivileged child can reach the file by name.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ExeOther));
    const QString path = dir.filePath("cscore.txt");
    QVERIFY(writeFile(path, "Ann       12345     60\r\n"));
    // Only the owner may write the file and nobody may read it, so the load must fail.
    QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));

    const std::optional<bool> tableKept = runInChild(becomeUnprivileged, [&] {
        const ScoreTable before = tableOf({{text("Kept"), number(1), number(2)}});
        ScoreTable table = before;
        QString lastLine = QStringLiteral("kept");
        // True only if the load failed and both the table and lastLine are unchanged.
        return !LoadScoreFile(table, path, &lastLine) && table == before && lastLine == QStringLiteral("kept");
    });
    SKIP_UNLESS_RAN(tableKept, "running as root, and no switch to the user \"nobody\" is possible");
    QVERIFY2(*tableKept, "an unreadable file changed the table or was reported as read");
}

void TestScoreFileFailures::namedPipeIsNeitherReadNorReplaced()
{
    // Opening a pipe for reading would wait for a writer: the game would hang.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("cscore.txt");
    // A named pipe with no writer sits at the score file's path.
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    ScoreTable table = tableOf({{text("Kept"), number(1), number(2)}});
    const ScoreTable before = table;
    QVERIFY(!LoadScoreFile(table, path));
    QCOMPARE(table, before);
    QVERIFY(!SaveScoreFile(table, path));
    // The pipe is still there, and no regular file has taken its place.
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
}

void TestScoreFileFailures::linkToSomethingElseThanAFileIsKept()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("cscore.txt");

    // A link to a regular file is written through, the link kept.
    QVERIFY(writeFile(dir.filePath("real.txt"), OldFile));
    QVERIFY(QFile::link(dir.filePath("real.txt"), path));
    QVERIFY(SaveScoreFile(ScoreTable(), path));
    QVERIFY(QFileInfo(path).isSymLink());
    // Each of the ScoreTable::Places blank lines is 20 spaces and CR LF, 22 bytes, all written
    // through the link into real.txt.
    QCOMPARE(fileBytes(dir.filePath("real.txt")).size(), 22 * ScoreTable::Places);

    // "ln -s /dev/null cscore.txt" keeps no scores: the save must not put a
    // file in place of the device the link leads to (a node of our own here,
    // with /dev/null's numbers).
    if (geteuid() != 0)
        QSKIP("making a device node needs root");
    const QString node = dir.filePath("null");
    QCOMPARE(mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::link(node, path));
    // Saving through a link to a character device must fail, leaving the node a character device
    // and the link a link.
    QVERIFY(!SaveScoreFile(ScoreTable(), path));
    struct stat status {};
    QCOMPARE(stat(QFile::encodeName(node).constData(), &status), 0);
    QVERIFY(S_ISCHR(status.st_mode));
    QVERIFY(QFileInfo(path).isSymLink());
}

QTEST_GUILESS_MAIN(TestScoreFileFailures)
#include "tst_scorefilefailures.moc"
