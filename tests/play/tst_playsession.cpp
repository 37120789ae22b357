// Tests of the play session without a window: what it tells of a whole deal, and its end.
#include "facenames.h"
#include "playsession.h"
#include "scriptedrandom.h"

#include <QSignalSpy>
#include <QTest>

namespace {

struct Script
{
    int clock = 8 * 3600;
    int waits = 0;
    std::function<void(const std::function<bool()> &stop)> duringWait;

    PlayServices services()
    {
        PlayServices services;
        services.timeOfDay = [this] { return clock; };
        services.previewWait = [this](const std::function<bool()> &stop) {
            ++waits;
            if (duringWait)
                duringWait(stop);
        };
        services.random = std::make_shared<ScriptedRandom>(ScriptedRandom::boardOrderDeal());
        return services;
    }
};

void runPreview(PlaySession &session)
{
    while (session.phase() == CardGame::Phase::Preview)
        session.previewTimer().tick();
}

} // namespace

class TestPlaySession : public QObject
{
    Q_OBJECT
private slots:
    // Told as it happens: every picture, marked as a player's turn only in play; each pair with
    // its face and score; the clock's text; the win; and the news a screen reader speaks.
    void aWholeDealIsTold()
    {
        Script script;
        PlaySession session(script.services());
        QSignalSpy shown(&session, &PlaySession::slotShown);
        QSignalSpy pairs(&session, &PlaySession::pairFound);
        QSignalSpy clock(&session, &PlaySession::clockShown);
        QSignalSpy won(&session, &PlaySession::won);
        QSignalSpy news(&session, &PlaySession::news);

        session.deal();
        session.startPreview();
        runPreview(session);
        QCOMPARE(script.waits, SlotCount);
        QCOMPARE(shown.size(), SlotCount * 3); // the deal's backs, then each face up and down again
        for (const QList<QVariant> &signal : shown)
            QVERIFY(!signal.at(2).toBool());
        QCOMPARE(session.facesInPreviewOrder().mid(18, 4), (QList<int>{18, 19, 0, 1}));
        shown.clear();

        script.clock += 59;
        session.clockTimer().tick();
        QCOMPARE(clock.takeFirst().at(0).toString(), QStringLiteral("0:0:59"));

        for (int k = 0; k < PairCount; ++k) {
            session.Card_Click(k);
            session.Card_Click(k + PairCount);
        }
        QCOMPARE(pairs.size(), PairCount);
        QCOMPARE(pairs.first(), (QList<QVariant>{0, 416}));
        QCOMPARE(pairs.last().at(0).toInt(), PairCount - 1);
        QCOMPARE(won.size(), 1);
        QCOMPARE(won.first(), (QList<QVariant>{QVariant::fromValue(qint16(20 * 416)), QVariant::fromValue(qint32(59))}));
        // The player's 40 turns and the cleared pictures they leave; the last pair's cleared
        // picture comes with the end, not from a turn.
        const auto turned = std::count_if(shown.cbegin(), shown.cend(), [](const QList<QVariant> &s) { return s.at(2).toBool(); });
        QCOMPARE(turned, SlotCount + SlotCount - 2);

        QCOMPARE(news.first().at(0).toString(), QStringLiteral("預覽中，請稍候"));
        QCOMPARE(news.at(1).at(0).toString(), QStringLiteral("預覽結束，開始計時"));
        QCOMPARE(news.at(2).at(0).toString(), QStringLiteral("配對成功：%1，積分 416").arg(faceName(0)));
        QCOMPARE(news.last().at(0).toString(), QStringLiteral("全部配對完成，積分 %1，時間 59 秒").arg(20 * 416));
        QCOMPARE(news.size(), 2 + PairCount + 1);
        // Only the last pair's news and the end's come just before the end of the game.
        QList<bool> endOfGame;
        for (const QList<QVariant> &signal : news)
            endOfGame << signal.at(1).toBool();
        QCOMPARE(endOfGame.count(true), 2);
        QVERIFY(endOfGame.at(news.size() - 2) && endOfGame.last());

        // The reveal shows every face, none of them as a turn.
        shown.clear();
        session.reveal();
        QCOMPARE(shown.size(), SlotCount);
        QVERIFY(std::none_of(shown.cbegin(), shown.cend(), [](const QList<QVariant> &s) { return s.at(2).toBool(); }));
    }

    // Ended inside a preview wait (the program exits there): the wait is told to stop, the step
    // never finishes and no timer runs again.
    void endedInsideAPreviewWait()
    {
        Script script;
        PlaySession session(script.services());
        bool stopSeen = false;
        script.duringWait = [&](const std::function<bool()> &stop) {
            session.end();
            stopSeen = stop();
        };
        session.deal();
        session.startPreview();
        QSignalSpy shown(&session, &PlaySession::slotShown);
        session.previewTimer().tick();
        QVERIFY(stopSeen);
        QCOMPARE(shown.size(), 1); // slot 0 turned up, never down again
        QCOMPARE(session.game().dealindex(), 0);
        QVERIFY(!session.previewTimer().isEnabled());
        QVERIFY(!session.clockTimer().isEnabled());
    }
};

QTEST_GUILESS_MAIN(TestPlaySession)
#include "tst_playsession.moc"
