// Tests of the score cell's kinds and its conversions to text and number.
#include "scorecell.h"
#include "scoretablefixture.h"

#include <QTest>

#include <limits>

class TestScoreCell : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void conversions_data();
    void conversions();
};

// Rows of kinds_data, each a cell and the kind checks expected of it; QTest runs kinds() once per
// row, and kinds() fetches these columns by name.
void TestScoreCell::kinds_data()
{
    QTest::addColumn<ScoreCell>("cell");
    QTest::addColumn<bool>("hasValue");
    QTest::addColumn<bool>("isText");
    QTest::addColumn<bool>("isNumber");

    // Only none() lacks a value, and no row is both text and number.
    QTest::newRow("no value") << none() << false << false << false;
    // A null QString still makes a text cell with a value, just as number(0) below makes a number
    // cell with a value: empty content never decides hasValue.
    QTest::newRow("empty text is a value") << text(QString()) << true << true << false;
    QTest::newRow("text") << text("850  ") << true << true << false;
    QTest::newRow("number zero is a value") << number(0) << true << false << true;
    QTest::newRow("number") << number(850) << true << false << true;
}

void TestScoreCell::kinds()
{
    QFETCH(ScoreCell, cell);
    QFETCH(bool, hasValue);
    QFETCH(bool, isText);
    QFETCH(bool, isNumber);

    QCOMPARE(cell.hasValue(), hasValue);
    QCOMPARE(cell.isText(), isText);
    QCOMPARE(cell.isNumber(), isNumber);
}

void TestScoreCell::conversions_data()
{
    QTest::addColumn<ScoreCell>("cell");
    QTest::addColumn<QString>("asText");
    QTest::addColumn<qint64>("asNumber");

    // Bounds for the last rows, where digit strings too long for qint64 clamp to these limits
    // instead of wrapping or giving 0.
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();

    // A cell with no value converts to empty text and 0, like empty or blank text below.
    QTest::newRow("no value") << none() << "" << qint64(0);
    QTest::newRow("number") << number(850) << "850" << qint64(850);
    QTest::newRow("negative number") << number(-7) << "-7" << qint64(-7);
    QTest::newRow("32-bit time") << number(2147483647) << "2147483647" << qint64(2147483647);
    // toNumber skips the spaces around the digits, so padded text read from a score file still
    // yields its number, while toText returns the padding unchanged.
    QTest::newRow("score text with its padding") << text("850  ") << "850  " << qint64(850);
    QTest::newRow("spaces on both sides") << text("  42 ") << "  42 " << qint64(42);
    QTest::newRow("5 digits beyond 16 bits") << text("99999") << "99999" << qint64(99999);
    QTest::newRow("signed text") << text("-12") << "-12" << qint64(-12);
    QTest::newRow("plus sign") << text("+12") << "+12" << qint64(12);
    // Blank text gives 0, not a failure, so an empty file row counts as a score of 0.
    QTest::newRow("5 spaces of an empty row") << text("     ") << "     " << qint64(0);
    QTest::newRow("empty text") << text("") << "" << qint64(0);
    // From here on, text that is not digits with surrounding spaces and at most one leading sign
    // gives 0: letters after digits, a space between digits, a sign alone, a decimal point or
    // full-width digits.
    QTest::newRow("name text") << text("ABC  ") << "ABC  " << qint64(0);
    QTest::newRow("digits then letters") << text("12ab") << "12ab" << qint64(0);
    QTest::newRow("space inside the digits") << text("1 2") << "1 2" << qint64(0);
    QTest::newRow("lone sign") << text(" - ") << " - " << qint64(0);
    QTest::newRow("fraction") << text("1.5") << "1.5" << qint64(0);
    QTest::newRow("full-width digits") << text("８５０") << "８５０" << qint64(0);
    QTest::newRow("largest 64-bit number") << text("9223372036854775807") << "9223372036854775807" << max;
    // Too many digits clamp to the limit that matches the text's sign, unlike the malformed texts
    // above, which give 0.
    QTest::newRow("beyond 64 bits saturates") << text("99999999999999999999") << "99999999999999999999" << max;
    QTest::newRow("below 64 bits saturates") << text("-99999999999999999999") << "-99999999999999999999" << min;
}

void TestScoreCell::conversions()
{
    QFETCH(ScoreCell, cell);
    QFETCH(QString, asText);
    QFETCH(qint64, asNumber);

    // Text cells come back as stored; number cells come back in plain decimal with a minus sign
    // when negative.
    QCOMPARE(cell.toText(), asText);
    QCOMPARE(cell.toNumber(), asNumber);
}

QTEST_GUILESS_MAIN(TestScoreCell)
#include "tst_scorecell.moc"
