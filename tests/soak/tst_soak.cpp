// Random play on the real main window: a long seeded stream of clicks, commands, ticks and dialog answers, checked after every event.
#include "soakdriver.h"

#include <QTest>

namespace {

// Seeds and stream length come from the environment, for long runs by hand
// (tools/soak.sh): DUOMORI_SOAK_SEED="7" or "1,2,3", DUOMORI_SOAK_EVENTS=1000000.
const QList<quint64> DefaultSeeds = {1, 2, 3, 4};
constexpr qint64 DefaultEvents = 5000;

QList<quint64> seeds()
{
    const QString text = qEnvironmentVariable("DUOMORI_SOAK_SEED");
    if (text.trimmed().isEmpty())
        return DefaultSeeds;
    QList<quint64> chosen;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint64 seed = part.trimmed().toULongLong(&ok);
        if (ok)
            chosen << seed;
        else
            qWarning("DUOMORI_SOAK_SEED: \"%s\" is not a seed", qPrintable(part));
    }
    return chosen;
}

qint64 events()
{
    bool ok = false;
    const qint64 count = qEnvironmentVariable("DUOMORI_SOAK_EVENTS").toLongLong(&ok);
    return ok && count > 0 ? count : DefaultEvents;
}

// Below this, a stream may well end before any game does.
constexpr qint64 EventsToFinishAGame = 2000;

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { pictures_ = PictureSets::load(); }

    void randomPlay_data()
    {
        QTest::addColumn<quint64>("seed");
        for (quint64 seed : seeds())
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }

    void randomPlay()
    {
        QFETCH(quint64, seed);
        const qint64 count = events();
        SoakDriver driver(seed, pictures_);
        const SoakResult result = driver.run(count);
        const SoakFigures &f = result.figures;
        qInfo().noquote() << QStringLiteral("figures: seed %1, %2 events (%3 nested), %4 mouse clicks, %5 deals, "
                                            "%6 games finished, %7 ranked, %8 exits")
                                 .arg(seed).arg(f.events).arg(f.nestedEvents).arg(f.mouseClicks).arg(f.deals)
                                 .arg(f.finishedGames).arg(f.rankedGames).arg(f.exits);
        if (!result.failure.isEmpty())
            QFAIL(qPrintable(result.failure));
        // A stream that never finishes a game never reaches the end-of-game paths.
        if (count >= EventsToFinishAGame)
            QVERIFY2(f.finishedGames > 0 && f.rankedGames > 0, "the stream finished no game: the bot plays too badly");
    }

private:
    PictureSets pictures_;
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
