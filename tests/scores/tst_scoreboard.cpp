// Tests of the score board window: design, filling, red rows, one window at most.
#include "scoreboard.h"
#include "scoretablefixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <set>

namespace {

// Pure red marks the new entry's row; BackColour is the board's background colour.
const QColor Red(255, 0, 0);
const QColor BackColour(255, 192, 255);

ScoreTable sampleTable()
{
    // An entry of this deal (numbers) among entries read from the file (texts).
    return tableOf({{text("ABC       "), text("850  "), text("95")},
                    {text("Michael"), number(800), number(120)},
                    {text("中文字       "), text("12345"), text("")}});
}

QColor textColour(const QLabel *label)
{
    return label->palette().color(label->foregroundRole());
}

// Closes any board left over by a test.
void closeAllBoards()
{
    // Deletes directly rather than calling close(), so no board survives into the next test even
    // if its deferred deletion never runs.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<ScoreBoard *>(widget))
            delete widget;
    }
}

} // namespace

class TestScoreBoard : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and data row, so every case starts without an open board.
    void cleanup() { closeAllBoards(); }

    void design();
    void controlPlaces_data();
    void controlPlaces();
    void backColourShows();
    void filledFromTable();
    void redRows_data();
    void redRows();
    void oneWindowAtMost();
    void openBoardKeepsTextsUntilShownAgain();
    void overlongValueKeepsItsStartInSight();
};

void TestScoreBoard::design()
{
    QPointer<ScoreBoard> scoreBoard;
    // ShowScoreBoard puts the board it opens into the QPointer, which is null here; an empty table
    // and row 0 are enough to check the layout.
    ShowScoreBoard(scoreBoard, ScoreTable(), 0);
    QVERIFY(scoreBoard);
    QVERIFY(QTest::qWaitForWindowExposed(scoreBoard));

    QCOMPARE(scoreBoard->windowTitle(), QStringLiteral("排行榜"));
    // The board has a fixed size of 373 by 252 pixels.
    QCOMPARE(scoreBoard->size(), QSize(373, 252));
    QVERIFY(scoreBoard->isWindow());
    QCOMPARE(scoreBoard->parentWidget(), nullptr);
    // Non-modal and deleted on close, so play can go on while the board is open and the QPointer
    // becomes null once it closes.
    QVERIFY(!scoreBoard->isModal());
    QVERIFY(scoreBoard->testAttribute(Qt::WA_DeleteOnClose));

    QCOMPARE(scoreBoard->header(0)->text(), QStringLiteral("名次"));
    QCOMPARE(scoreBoard->header(1)->text(), QStringLiteral("姓     名"));
    QCOMPARE(scoreBoard->header(2)->text(), QStringLiteral("分     數"));
    QCOMPARE(scoreBoard->header(3)->text(), QStringLiteral("時       間"));
    QCOMPARE(scoreBoard->okButton()->text(), QStringLiteral("Ok"));
    for (int row = 0; row < ScoreTable::Places; ++row)
        QCOMPARE(scoreBoard->rankLabel(row)->text(), QString::number(row + 1));

    // Every label centres its text; only the button takes the focus; no font is set.
    const QList<QLabel *> labels = scoreBoard->findChildren<QLabel *>();
    // 4 headers plus rank, name, score and time labels for each place: 4 + 4 × 10 = 44 labels.
    QCOMPARE(labels.size(), 4 + 4 * ScoreTable::Places);
    for (const QLabel *label : labels) {
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QVERIFY(!label->testAttribute(Qt::WA_SetFont));
    }
    // Tests only the TabFocus bit, so StrongFocus passes as well.
    QVERIFY(scoreBoard->okButton()->focusPolicy() & Qt::TabFocus);
    QVERIFY(!scoreBoard->testAttribute(Qt::WA_SetFont));
    QVERIFY(!scoreBoard->okButton()->testAttribute(Qt::WA_SetFont));
}

void TestScoreBoard::controlPlaces_data()
{
    // Controls are found by object name, so renaming one breaks its lookup.
    QTest::addColumn<QString>("control"); // object name
    QTest::addColumn<QRect>("place");

    QTest::newRow("Label1 rank header") << "Label1" << QRect(26, 10, 31, 17);
    QTest::newRow("Label2 name header") << "Label2" << QRect(88, 10, 59, 17);
    QTest::newRow("Label3 score header") << "Label3" << QRect(176, 10, 61, 17);
    QTest::newRow("Label4 time header") << "Label4" << QRect(258, 10, 75, 17);
    // Rank labels are 11 pixels high, value labels 15, and rows are 18 pixels apart: the name of
    // row 4 sits at 34 + 4 × 18 = 106 and row 9 at 196.
    QTest::newRow("Label5 first rank") << "Label5_0" << QRect(32, 36, 17, 11);
    QTest::newRow("Label5 last rank") << "Label5_9" << QRect(32, 198, 17, 11);
    QTest::newRow("Label6 first name") << "Label6_0" << QRect(88, 34, 59, 15);
    QTest::newRow("Label6 fifth name") << "Label6_4" << QRect(88, 106, 59, 15);
    QTest::newRow("Label6 last name") << "Label6_9" << QRect(88, 196, 59, 15);
    QTest::newRow("Label7 first score") << "Label7_0" << QRect(176, 34, 61, 15);
    QTest::newRow("Label7 last score") << "Label7_9" << QRect(176, 196, 61, 15);
    QTest::newRow("Label8 first time") << "Label8_0" << QRect(258, 34, 75, 15);
    QTest::newRow("Label8 last time") << "Label8_9" << QRect(258, 196, 75, 15);
    QTest::newRow("Command1 Ok") << "Command1" << QRect(176, 220, 63, 25);
}

void TestScoreBoard::controlPlaces()
{
    QFETCH(QString, control);
    QFETCH(QRect, place);

    ScoreBoard board;
    const QWidget *widget = board.findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    // geometry() is relative to the board, so these are positions inside the window.
    QCOMPARE(widget->geometry(), place);
}

void TestScoreBoard::backColourShows()
{
    ScoreBoard board;
    // grab() renders the board without showing it on screen.
    const QImage image = board.grab().toImage();
    // Between the rows, and inside an empty value label.
    QCOMPARE(image.pixelColor(5, 5), BackColour);
    QCOMPARE(image.pixelColor(10, 240), BackColour);
    // (100, 41) lies inside the first name label (x 88 to 146, y 34 to 48), and (300, 200) inside
    // the last time label; both are empty, so the board's colour must show through them.
    QCOMPARE(image.pixelColor(100, 41), BackColour);
    QCOMPARE(image.pixelColor(300, 200), BackColour);
}

void TestScoreBoard::filledFromTable()
{
    QPointer<ScoreBoard> scoreBoard;
    ShowScoreBoard(scoreBoard, sampleTable(), 0);

    // Texts with their padding, numbers as digits, no value as nothing.
    const QStringList names{"ABC       ", "Michael", "中文字       "};
    const QStringList scores{"850  ", "800", "12345"};
    const QStringList times{"95", "120", ""};
    for (int row = 0; row < ScoreTable::Places; ++row) {
        QCOMPARE(scoreBoard->nameLabel(row)->text(), names.value(row));
        QCOMPARE(scoreBoard->scoreLabel(row)->text(), scores.value(row));
        QCOMPARE(scoreBoard->timeLabel(row)->text(), times.value(row));
    }
}

void TestScoreBoard::redRows_data()
{
    // Each step is a row for ShowScoreBoard, or Ok/CloseBox to close the board.
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QList<int>>("redRows");

    // Ok clicks the board's button and CloseBox closes the window as the title bar would; neither
    // is a row, hence the negative values.
    constexpr int Ok = -1, CloseBox = -2;
    QTest::newRow("menu before any game: row 0") << QList<int>{0} << QList<int>{0};
    QTest::newRow("new entry in row 3, board not open before") << QList<int>{3} << QList<int>{3};
    QTest::newRow("board open from the menu, then entry in row 5") << QList<int>{0, 5} << QList<int>{0, 5};
    // While the board stays open, each newly shown row turns red as well and no earlier red row is
    // cleared.
    QTest::newRow("entry in row 5, then the menu") << QList<int>{5, 0} << QList<int>{0, 5};
    // Closing discards the board, so the next one starts with only its own row red.
    QTest::newRow("entry in row 5, Ok, then the menu") << QList<int>{5, Ok, 0} << QList<int>{0};
    QTest::newRow("menu, entry in row 9, close box, then the menu")
        << QList<int>{0, 9, CloseBox, 0} << QList<int>{0};
    // Marking the same row twice leaves just that one row red.
    QTest::newRow("same row twice") << QList<int>{2, 2} << QList<int>{2};
}

void TestScoreBoard::redRows()
{
    QFETCH(QList<int>, steps);
    QFETCH(QList<int>, redRows);

    QPointer<ScoreBoard> scoreBoard;
    // A throwaway board supplies the name label's normal colour for comparison.
    const QColor defaultColour = textColour(ScoreBoard().nameLabel(0));
    QVERIFY(defaultColour != Red);

    for (int step : steps) {
        if (step >= 0) {
            ShowScoreBoard(scoreBoard, sampleTable(), step);
        } else if (step == -1) {
            QTest::mouseClick(scoreBoard->okButton(), Qt::LeftButton);
        } else {
            QVERIFY(scoreBoard->close()); // what the title bar's close box does
        }
        // Let a closed board finish its deferred deletion, as the event loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // After Ok or the close box the QPointer must be null, so the next step builds a new
        // board.
        if (step < 0)
            QVERIFY2(!scoreBoard, "a closed board must be discarded");
    }

    // Every data row ends with a row step, so a board must be open here.
    QVERIFY(scoreBoard);
    const std::set<int> red(redRows.cbegin(), redRows.cend());
    for (int row = 0; row < ScoreTable::Places; ++row) {
        const QColor expected = red.count(row) ? Red : defaultColour;
        QCOMPARE(textColour(scoreBoard->nameLabel(row)), expected);
        QCOMPARE(textColour(scoreBoard->scoreLabel(row)), expected);
        QCOMPARE(textColour(scoreBoard->timeLabel(row)), expected);
        QCOMPARE(textColour(scoreBoard->rankLabel(row)), defaultColour); // rank numbers never turn red
    }
}

void TestScoreBoard::oneWindowAtMost()
{
    QPointer<ScoreBoard> scoreBoard;
    ShowScoreBoard(scoreBoard, sampleTable(), 0);
    // A raw pointer to the first board, kept to check that later calls reuse it.
    const ScoreBoard *first = scoreBoard;
    ShowScoreBoard(scoreBoard, sampleTable(), 4);
    ShowScoreBoard(scoreBoard, sampleTable(), 7);
    // Later calls with other rows reuse the open board instead of making a second one.
    QCOMPARE(scoreBoard.data(), first);

    int boards = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        boards += qobject_cast<ScoreBoard *>(widget) ? 1 : 0;
    QCOMPARE(boards, 1);
    QVERIFY(scoreBoard->isVisible());
}

void TestScoreBoard::openBoardKeepsTextsUntilShownAgain()
{
    QPointer<ScoreBoard> scoreBoard;
    ScoreTable table = sampleTable();
    ShowScoreBoard(scoreBoard, table, 1);

    // A new deal reads the file again; the open board is not touched by that.
    table.cell(1, ScoreTable::NameColumn) = text("Michael   ");
    table.cell(1, ScoreTable::ScoreColumn) = text("800  ");
    // The labels hold their own copies of the texts, so changing the table leaves the open board
    // as it was.
    QCOMPARE(scoreBoard->nameLabel(1)->text(), QStringLiteral("Michael"));
    QCOMPARE(textColour(scoreBoard->nameLabel(1)), Red);

    // Shown again, it takes the texts as they now stand.
    ShowScoreBoard(scoreBoard, table, 0);
    // Row 1 stays red after the board is shown again for row 0, since it was never closed.
    QCOMPARE(scoreBoard->nameLabel(1)->text(), QStringLiteral("Michael   "));
    QCOMPARE(scoreBoard->scoreLabel(1)->text(), QStringLiteral("800  "));
    QCOMPARE(textColour(scoreBoard->nameLabel(1)), Red);
}

void TestScoreBoard::overlongValueKeepsItsStartInSight()
{
    ScoreBoard board;
    // fillFrom fills a board without showing it.
    board.fillFrom(tableOf({{text("陳美玲小姐     "), text("850  "), text("95")},
                            {text("ABC       "), text("850  "), text("95")}}));
    // Five Chinese characters and their padding are wider than the name
    // column: they start at its left edge. A short name stays centred.
    const QLabel *longName = board.nameLabel(0);
    // Checks the premise first: the text really is wider than its label, so the alignment check
    // below means something.
    QVERIFY(longName->fontMetrics().horizontalAdvance(longName->text()) > longName->width());
    QCOMPARE(longName->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(board.nameLabel(1)->alignment(), Qt::AlignCenter);
    // In the same row a score that fits stays centred; only the overlong value is moved to the
    // left edge.
    QCOMPARE(board.scoreLabel(0)->alignment(), Qt::AlignCenter);
}

QTEST_MAIN(TestScoreBoard)
#include "tst_scoreboard.moc"
