// Two copies of the game saving into one score file, as real processes: no result is lost.
#include "childcheck.h"
#include "scorefile.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A hang guard, not a speed target.
constexpr int ProcessTimeoutMs = 60000;

const QByteArray OldRow = "Old       9000      90\r\n";

// One helper process, told when to go on.
class Copy
{
public:
    Copy(const QString &mode, const QString &file, const QString &name, int score)
    {
        m_process.start(QStringLiteral(DUOMORI_SCORES_SAVER), {mode, file, name, QString::number(score), "60"});
    }
    ~Copy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Waits until the copy has said `line`.
    bool said(const QByteArray &line)
    {
        while (!m_output.contains(line + '\n')) {
            if (!m_process.waitForReadyRead(ProcessTimeoutMs))
                return false;
            m_output += m_process.readAllStandardOutput();
        }
        return true;
    }
    void goOn() { m_process.write("\n"); }
    bool finished()
    {
        m_process.closeWriteChannel();
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(ProcessTimeoutMs))
            return false;
        m_output += m_process.readAllStandardOutput();
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    void killNow()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    QByteArray output() const { return m_output; }

private:
    QProcess m_process;
    QByteArray m_output;
};

// The names of the rows the file holds, best first, up to the first empty one.
QStringList namesIn(const QString &file)
{
    ScoreTable table;
    if (!LoadScoreFile(table, file))
        return {QStringLiteral("(unreadable)")};
    QStringList names;
    for (int row = 0; row < ScoreTable::Places; ++row) {
        const QString name = table.cell(row, ScoreTable::NameColumn).toText().trimmed();
        if (name.isEmpty())
            break;
        names << name;
    }
    return names;
}

} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void bothKeepTheirRows_data();
    void bothKeepTheirRows();
    void waitsForACopyInTheMiddleOfItsSave();
    void savesPastALockHeldTooLong();
    void takesOverTheLockOfAKilledCopy();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
};

void TestTwoCopies::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath("cscore.txt");
    QVERIFY(writeFile(m_file, OldRow));
}

void TestTwoCopies::bothKeepTheirRows_data()
{
    QTest::addColumn<bool>("laterStartedSavesFirst");

    QTest::newRow("the copy started later saves first") << true;
    QTest::newRow("the copy started first saves first") << false;
}

void TestTwoCopies::bothKeepTheirRows()
{
    QFETCH(bool, laterStartedSavesFirst);

    // Both deal before either saves, as two windows of one family do.
    Copy alice("save", m_file, "Alice", 25269);
    QVERIFY(alice.said("dealt"));
    Copy bob("save", m_file, "Bob", 25692);
    QVERIFY(bob.said("dealt"));

    Copy &first = laterStartedSavesFirst ? bob : alice;
    Copy &second = laterStartedSavesFirst ? alice : bob;
    first.goOn();
    QVERIFY(first.finished());
    second.goOn();
    QVERIFY(second.finished());

    QCOMPARE(namesIn(m_file), (QStringList{"Bob", "Alice", "Old"}));
    QVERIFY2(!QFileInfo::exists(m_file + ".lock"), "a lock file was left behind");
}

void TestTwoCopies::waitsForACopyInTheMiddleOfItsSave()
{
    Copy alice("save", m_file, "Alice", 25269);
    QVERIFY(alice.said("dealt"));
    // Holly has read the file under the lock and is about to write.
    Copy holly("hold", m_file, "Holly", 30000);
    QVERIFY(holly.said("locked"));

    // Alice saves meanwhile. Had she not waited, Holly's write of what she
    // read before would drop Alice's row.
    alice.goOn();
    QTest::qWait(500);
    holly.goOn();
    QVERIFY(holly.finished());
    QVERIFY(alice.finished());

    QCOMPARE(namesIn(m_file), (QStringList{"Holly", "Alice", "Old"}));
}

void TestTwoCopies::savesPastALockHeldTooLong()
{
    Copy alice("save", m_file, "Alice", 25269);
    QVERIFY(alice.said("dealt"));
    Copy hung("hold", m_file, "Hung", 30000);
    QVERIFY(hung.said("locked"));

    // A copy that never lets go of the lock costs no result: after a few
    // seconds' wait the save goes ahead.
    alice.goOn();
    QVERIFY(alice.finished());
    QVERIFY2(alice.output().contains("saved at rank 0"), alice.output().constData());
    QCOMPARE(namesIn(m_file), (QStringList{"Alice", "Old"}));
    hung.killNow();
}

void TestTwoCopies::takesOverTheLockOfAKilledCopy()
{
    Copy alice("save", m_file, "Alice", 25269);
    QVERIFY(alice.said("dealt"));
    {
        Copy crashed("hold", m_file, "Crashed", 30000);
        QVERIFY(crashed.said("locked"));
        crashed.killNow();
    }
    QVERIFY2(QFileInfo::exists(m_file + ".lock"), "the killed copy left no lock to take over");

    alice.goOn();
    QVERIFY(alice.finished());
    QCOMPARE(namesIn(m_file), (QStringList{"Alice", "Old"}));
    QVERIFY2(!QFileInfo::exists(m_file + ".lock"), "the lock taken over was not let go");
}

QTEST_GUILESS_MAIN(TestTwoCopies)
#include "tst_twocopies.moc"
