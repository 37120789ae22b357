// Tests of the score file's bytes: reading, writing, round trips, huge files.
#include "scorefile.h"
#include "scoretablefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using Rows = QList<QStringList>;

namespace {

// Every line followed by CR LF.
QByteArray crlfLines(const QList<QByteArray> &lines)
{
    // An empty list gives an empty array, and the last line also gets its CR LF.
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The whole file the writer must produce: the given lines, then empty rows.
QByteArray tenLines(QList<QByteArray> lines)
{
    // Blank rows are 20 spaces each, and lines are added until there are ScoreTable::Places of
    // them; a list already that long is left as it is.
    while (lines.size() < ScoreTable::Places)
        lines.append(QByteArray(20, ' '));
    return crlfLines(lines);
}

QByteArray numberedLine(int n)
{
    // The name "Row" plus two digits is padded to 10 bytes, 100 - n to 10 more, then n follows.
    // For n = 7 this gives "Row07     93        7", 21 bytes; for n = 0 the score field is "100".
    return QByteArray::number(n).rightJustified(2, '0').prepend("Row").leftJustified(10, ' ')
           + QByteArray::number(100 - n).leftJustified(10, ' ') + QByteArray::number(n);
}

// Rows 0..count-1 as written by numberedLine.
QList<QByteArray> numberedLines(int count)
{
    QList<QByteArray> lines;
    for (int n = 0; n < count; ++n)
        lines.append(numberedLine(n));
    return lines;
}

// The cells the reader should make of numberedLine(n): a 10-character name, a 5-character score
// keeping its padding and the time from character 20 on. For n = 7: "Row07     ", "93   ", "7".
Rows numberedRows(int count)
{
    Rows rows;
    for (int n = 0; n < count; ++n) {
        const QString line = QString::fromLatin1(numberedLine(n));
        rows.append({line.first(10), line.sliced(10, 5), line.sliced(20)});
    }
    return rows;
}

// A table whose every cell holds a number no file can produce.
ScoreTable markedTable()
{
    // Cell values are -1000 - 10 * row - column, so row 2, column 1 holds -1021. Every cell
    // differs, and a cell that is still a number after a load was left alone by the reader.
    ScoreTable table;
    for (int row = 0; row < ScoreTable::RowCount; ++row)
        for (int column = 0; column < ScoreTable::ColumnCount; ++column)
            table.cell(row, column) = number(-1000 - 10 * row - column);
    return table;
}

} // namespace

class TestScoreFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void read_data();
    void read();
    void write_data();
    void write();
    void writtenFileReadsBackIdentically_data();
    void writtenFileReadsBackIdentically();
    void entryAfterTheNextDeal();
    void untouchedRowsKeepTheirBytes_data();
    void untouchedRowsKeepTheirBytes();
    void hugeOrGarbledFile_data();
    void hugeOrGarbledFile();
    void missingOrNotAFile_data();
    void missingOrNotAFile();

private:
    QByteArray saved(const ScoreTable &table);
    ScoreTable loaded(const QByteArray &bytes, const ScoreTable &before = ScoreTable(), QString *lastLine = nullptr);

    // Recreated by init(), so a test never sees a score file left by another test.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestScoreFile::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder and
    // files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath("cscore.txt");
}

QByteArray TestScoreFile::saved(const ScoreTable &table)
{
    // qFatal rather than QVERIFY, since QVERIFY can only return from a void function; a failure
    // here ends the whole run.
    if (!SaveScoreFile(table, m_path))
        qFatal("SaveScoreFile failed in a writable folder");
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("saved file cannot be read");
    return file.readAll();
}

// WriteOnly truncates m_path before the bytes go in. The table starts as a copy of before, so rows
// the reader does not reach keep before's contents, and lastLine is passed straight to
// LoadScoreFile.
ScoreTable TestScoreFile::loaded(const QByteArray &bytes, const ScoreTable &before, QString *lastLine)
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("fixture cannot be written");
    file.close();
    ScoreTable table = before;
    if (!LoadScoreFile(table, m_path, lastLine))
        qFatal("LoadScoreFile failed on an existing file");
    return table;
}

void TestScoreFile::read_data()
{
    QTest::addColumn<QByteArray>("file");
    // Each row is name, score and time, as texts.
    QTest::addColumn<Rows>("rows"); // the rows read, from row 0; the others keep their contents
    QTest::addColumn<QString>("lastLine");

    const QByteArray abc = "ABC       850       95";
    const QByteArray chinese = "\xa4\xa4\xa4\xe5\xa6\x72       1000      30"; // 中文字 in Big5
    // Marks a lastLine the loader did not set; only the empty file should keep it.
    const QString untouched = QStringLiteral("(last line untouched)");

    // A 22-byte line splits into a 10-character name, a score of "850" padded to 5 characters and
    // the time "95"; lastLine is the line without its CR LF.
    QTest::newRow("ABC/850/95 example of 22 characters")
        << abc + "\r\n" << Rows{{"ABC       ", "850  ", "95"}} << QString(abc);
    QTest::newRow("three Chinese characters in 13 bytes")
        << chinese + "\r\n" << Rows{{"中文字       ", "1000 ", "30"}} << "中文字       1000      30";
    QTest::newRow("7-character name kept whole")
        << crlfLines({"Michael   4321      123"}) << Rows{{"Michael   ", "4321 ", "123"}} << "Michael   4321      123";
    QTest::newRow("10-character name followed directly by the score")
        << crlfLines({"ABCDEFGHIJ12345     7"}) << Rows{{"ABCDEFGHIJ", "12345", "7"}} << "ABCDEFGHIJ12345     7";
    QTest::newRow("4-digit score keeps one space")
        << crlfLines({"Ann       1234      60"}) << Rows{{"Ann       ", "1234 ", "60"}} << "Ann       1234      60";
    QTest::newRow("5-digit score keeps none")
        << crlfLines({"Ann       12345     60"}) << Rows{{"Ann       ", "12345", "60"}} << "Ann       12345     60";
    QTest::newRow("time keeps trailing spaces")
        << crlfLines({"Ann       12345     60  "}) << Rows{{"Ann       ", "12345", "60  "}} << "Ann       12345     60  ";
    QTest::newRow("empty row of 20 spaces")
        << crlfLines({QByteArray(20, ' ')}) << Rows{{"          ", "     ", ""}} << QString(20, u' ');
    // An empty line stops the reading and becomes lastLine; rows 2 on keep their marked numbers
    // even though a full line follows.
    QTest::newRow("empty third line ends the reading")
        << crlfLines({abc, abc, "", abc}) << Rows(2, {"ABC       ", "850  ", "95"}) << "";
    // A line shorter than a name stops the reading too and fills no row, but it is still reported
    // as lastLine.
    QTest::newRow("9-character line ends the reading")
        << crlfLines({abc, "123456789", abc}) << Rows{{"ABC       ", "850  ", "95"}} << "123456789";
    // Ten lines fill rows 0 to 9 and leave the eleventh row marked.
    QTest::newRow("10-line file leaves row 10")
        << crlfLines(numberedLines(10)) << numberedRows(10) << QString(numberedLine(9));
    QTest::newRow("11-line file fills row 10")
        << crlfLines(numberedLines(11)) << numberedRows(11) << QString(numberedLine(10));
    // Reading stops after 11 rows, so the eleventh line is the last one reported.
    QTest::newRow("12-line file: the twelfth line is ignored")
        << crlfLines(numberedLines(12)) << numberedRows(11) << QString(numberedLine(10));
    // Nothing is read, so neither the table nor lastLine changes.
    QTest::newRow("empty file") << QByteArray() << Rows() << untouched;
    QTest::newRow("20-character line gives an empty time")
        << crlfLines({"Bob       777       "}) << Rows{{"Bob       ", "777  ", ""}} << "Bob       777       ";
    QTest::newRow("15-character line")
        << crlfLines({"Bob       77777"}) << Rows{{"Bob       ", "77777", ""}} << "Bob       77777";
    // A short line gives only the characters it has: 12 characters leave a score of "77" without
    // padding and an empty time.
    QTest::newRow("12-character line")
        << crlfLines({"Bob       77"}) << Rows{{"Bob       ", "77", ""}} << "Bob       77";
    QTest::newRow("10-character line")
        << crlfLines({"Bob       "}) << Rows{{"Bob       ", "", ""}} << "Bob       ";
    // CR alone, LF alone and CR LF all end a line, and the last line needs no line end.
    QTest::newRow("lone CR ends lines")
        << QByteArray(abc + "\r" + chinese + "\r")
        << Rows{{"ABC       ", "850  ", "95"}, {"中文字       ", "1000 ", "30"}} << "中文字       1000      30";
    QTest::newRow("LF-only file")
        << QByteArray(abc + "\n" + chinese + "\n")
        << Rows{{"ABC       ", "850  ", "95"}, {"中文字       ", "1000 ", "30"}} << "中文字       1000      30";
    QTest::newRow("last line without a line end")
        << QByteArray(abc + "\r\n" + chinese)
        << Rows{{"ABC       ", "850  ", "95"}, {"中文字       ", "1000 ", "30"}} << "中文字       1000      30";
    // LF then CR counts as two line ends, so the second line is empty and stops the reading.
    QTest::newRow("LF then CR ends a line and an empty one")
        << QByteArray(abc + "\n\r" + abc) << Rows{{"ABC       ", "850  ", "95"}} << "";
    // A lead byte whose trail byte is invalid becomes one U+FFFD, and the space after it stays, so
    // the name still has 10 characters.
    QTest::newRow("invalid trail byte is one replacement character")
        << crlfLines({"\xa4 BCDEFGHI850       95"}) << Rows{{"\uFFFD BCDEFGHI", "850  ", "95"}}
        << "\uFFFD BCDEFGHI850       95";
    // The lead byte cut off by CR LF still becomes one character, giving a 10-character name with
    // no score or time, and the next line is read normally.
    QTest::newRow("lead byte cut off by the line end still counts")
        << crlfLines({"ABCDEFGHI\xa4", abc}) << Rows{{"ABCDEFGHI\uFFFD", "", ""}, {"ABC       ", "850  ", "95"}}
        << QString(abc);
    // One digit more than MaxTimeLength allows; only the first MaxTimeLength characters of the
    // time are kept.
    const QByteArray longTime = "Bob       777       " + QByteArray(MaxTimeLength + 1, '9');
    QTest::newRow("time longer than its limit is cut")
        << crlfLines({longTime, abc}) << Rows{{"Bob       ", "777  ", QString(MaxTimeLength, u'9')}, {"ABC       ", "850  ", "95"}}
        << QString(abc);
    QTest::newRow("euro sign of code page 950")
        << crlfLines({"\xa3\xe1         100       5"}) << Rows{{"€         ", "100  ", "5"}} << "€         100       5";
    // The score cell holds the digits even when spaces come first or there are more than five of
    // them, while the time still starts at character 20.
    QTest::newRow("score right-aligned in its field")
        << crlfLines({"ABCDEFGHIJ     30000"}) << Rows{{"ABCDEFGHIJ", "30000", ""}} << "ABCDEFGHIJ     30000";
    QTest::newRow("score of seven digits")
        << crlfLines({"Ann       1234567   60"}) << Rows{{"Ann       ", "1234567", "60"}} << "Ann       1234567   60";
    QTest::newRow("score field of a 17-character line")
        << crlfLines({"Ann          12345"}) << Rows{{"Ann       ", "12345", ""}} << "Ann          12345";
}

// Reads each row's file and compares the whole table, so the test also fails if a cell the reader
// should leave alone has changed.
void TestScoreFile::read()
{
    QFETCH(QByteArray, file);
    QFETCH(Rows, rows);
    QFETCH(QString, lastLine);

    QString lastRead = QStringLiteral("(last line untouched)");
    const ScoreTable table = loaded(file, markedTable(), &lastRead);

    // Every cell the reader fills becomes text, even when it holds only digits.
    ScoreTable expected = markedTable();
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < ScoreTable::ColumnCount; ++column)
            expected.cell(row, column) = text(rows[row][column]);
    COMPARE_TABLES(table, expected);
    QCOMPARE(lastRead, lastLine);
}

// Rows of a table and the exact bytes SaveScoreFile must produce for it; names are padded to 10
// characters and scores to 10.
void TestScoreFile::write_data()
{
    QTest::addColumn<ScoreTable>("table");
    QTest::addColumn<QByteArray>("file");

    const QByteArray abc = "ABC       850       95";
    // Builds a one-row table with the given name, a score of 850 and a time of 95.
    auto withScore = [](const QString &name) { return tableOf({{text(name), number(850), number(95)}}); };

    QTest::newRow("ABC/850/95 example of 22 characters") << withScore("ABC") << tenLines({abc});
    // Padded texts taken from a read file come back as the same line, so padding does not grow
    // with each save.
    QTest::newRow("texts read back are written unchanged")
        << tableOf({{text("ABC       "), text("850  "), text("95")}}) << tenLines({abc});
    QTest::newRow("three Chinese characters in 13 bytes")
        << tableOf({{text("中文字"), number(1000), number(30)}})
        << tenLines({"\xa4\xa4\xa4\xe5\xa6\x72       1000      30"});
    QTest::newRow("7-character name") << withScore("Michael") << tenLines({"Michael   850       95"});
    QTest::newRow("10-character name followed directly by the score")
        << withScore("ABCDEFGHIJ") << tenLines({"ABCDEFGHIJ850       95"});
    // Names are cut to 10 characters; no byte of the rest is written.
    QTest::newRow("name longer than 10 cut to its first 10")
        << withScore("ABCDEFGHIJKLMN") << tenLines({"ABCDEFGHIJ850       95"});
    QTest::newRow("Chinese name longer than 10 cut to its first 10")
        << withScore("中中中中中中中中中中文字")
        << tenLines({QByteArray("\xa4\xa4").repeated(10) + "850       95"});
    // A character the encoder cannot write becomes one '?' and counts as one of the ten name
    // characters.
    QTest::newRow("character outside Big5 written as ?") << withScore("Zoë") << tenLines({"Zo?       850       95"});
    // The surrogate pair of the emoji counts as one character and gives one '?', so 8 spaces
    // follow "?A".
    QTest::newRow("emoji is one character") << withScore("😀A") << tenLines({"?A        850       95"});
    QTest::newRow("emoji as the tenth character")
        << withScore("ABCDEFGHI😀Z") << tenLines({"ABCDEFGHI?850       95"});
    QTest::newRow("lone surrogate written as ?")
        << withScore(QStringLiteral("AB") + QChar(0xD800)) << tenLines({"AB?       850       95"});
    QTest::newRow("line break in a name written as ?")
        << withScore("A\r\nB") << tenLines({"A??B      850       95"});
    QTest::newRow("euro sign of code page 950") << withScore("€") << tenLines({"\xa3\xe1         850       95"});
    QTest::newRow("code page 950 extension F9FE")
        << withScore("\u2593") << tenLines({"\xf9\xfe         850       95"});
    QTest::newRow("4- and 5-digit scores")
        << tableOf({{text("A"), number(12345), number(1)}, {text("B"), number(1234), number(2)}})
        << tenLines({"A         12345     1", "B         1234      2"});
    // The 12-character score text is cut to its 10-character column, so the time still begins at
    // character 20.
    QTest::newRow("score text longer than its column keeps the time in place")
        << tableOf({{text("A"), text("123456789012"), text("3")}}) << tenLines({"A         12345678903"});
    QTest::newRow("time text longer than its limit is cut")
        << tableOf({{text("A"), number(1), text(QString(MaxTimeLength + 5, u'8'))}})
        << tenLines({"A         1         " + QByteArray(MaxTimeLength, '8')});
    // An empty name is written as 10 spaces, and the row still holds its score and time.
    QTest::newRow("cancelled name") << withScore("") << tenLines({"          850       95"});
    // Cells without a value write nothing but padding, so every row of an empty table is 20
    // spaces.
    QTest::newRow("empty table as 20 spaces a row") << ScoreTable() << tenLines({});
    // A row of none() cells in the middle is written blank and does not shift the row after it.
    QTest::newRow("empty row between entries")
        << tableOf({{text("A"), number(2), number(1)}, {none(), none(), none()}, {text("B"), number(1), number(1)}})
        << tenLines({"A         2         1", QByteArray(20, ' '), "B         1         1"});
    // Row 10 has a name and a score, but only ScoreTable::Places rows reach the file.
    ScoreTable withRow10 = tableOf({{text("A"), number(2), number(1)}});
    withRow10.cell(10, ScoreTable::NameColumn) = text("Eleventh");
    withRow10.cell(10, ScoreTable::ScoreColumn) = number(1);
    QTest::newRow("row 10 is never written") << withRow10 << tenLines({"A         2         1"});
}

void TestScoreFile::write()
{
    QFETCH(ScoreTable, table);
    QFETCH(QByteArray, file);

    QCOMPARE(saved(table), file);
}

// Files whose load and save must give back every byte, including ones whose times are longer than
// this program writes.
void TestScoreFile::writtenFileReadsBackIdentically_data()
{
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("this program's file: numbers and short names")
        << tenLines({"ABC       850       95", "Ann       12345     60", "          0         0"});
    QTest::newRow("this program's file: Chinese, 7- and 10-character names")
        << tenLines({"\xa4\xa4\xa4\xe5\xa6\x72       1000      30", "Michael   999       12",
                     "ABCDEFGHIJ99        3600"});
    QTest::newRow("this program's file: all rows empty") << tenLines({});
    QTest::newRow("another tool's file with long times")
        << tenLines({"\xa4\xa4\xa4\xe5\xa6\x72\xa4\xa4\xa4\xe5\xa6\x72\xa4\xa4\xa4\xe5\xa6\x72\xa4\xa4"
                     "850       1234567890123",
                     "x         1         -5"});
}

void TestScoreFile::writtenFileReadsBackIdentically()
{
    QFETCH(QByteArray, file);

    // Loads into an empty table, saves, and compares the saved bytes with the original file.
    QCOMPARE(saved(loaded(file)), file);
}

void TestScoreFile::entryAfterTheNextDeal()
{
    // A fresh entry holds a name of 7 characters and two numbers; the file
    // gives it back as padded texts with the name whole.
    const ScoreTable entry = tableOf({{text("Michael"), number(850), number(95)}});
    // The blank rows come back as a 10-space name, a 5-space score and an empty time.
    const ScoreTable reread = loaded(saved(entry));
    COMPARE_TABLES(reread, tableOfTexts({{"Michael   ", "850  ", "95"},
                                         {"          ", "     ", ""}, {"          ", "     ", ""},
                                         {"          ", "     ", ""}, {"          ", "     ", ""},
                                         {"          ", "     ", ""}, {"          ", "     ", ""},
                                         {"          ", "     ", ""}, {"          ", "     ", ""},
                                         {"          ", "     ", ""}}));
}

void TestScoreFile::untouchedRowsKeepTheirBytes_data()
{
    // Each line is placed second, under a top row worth 30000, in the file that is read.
    QTest::addColumn<QByteArray>("line"); // a row worth 10000 points, read and written back

    // Big5 gives some characters two codes: whichever the encoder picks, one
    // of them would come back changed.
    QTest::newRow("box drawing ═ as A2A4") << QByteArray("\xa2\xa4\xa2\xa4      10000     30");
    QTest::newRow("box drawing ═ as F9F9") << QByteArray("\xf9\xf9\xf9\xf9      10000     30");
    QTest::newRow("十 as A2CC") << QByteArray("\xa2\xcc\xa4\xa4        10000     30");
    QTest::newRow("十 as A451") << QByteArray("\xa4\x51\xa4\xa4        10000     30");
    // Invalid bytes are read as U+FFFD, which no encoder turns back into these bytes, so only
    // keeping the line's original bytes gives them back.
    QTest::newRow("bytes that are not Big5") << QByteArray("\xa4 \xff\x80" "BCDEFG10000     30");
    // Written from its cells, this score would move to character 10.
    QTest::newRow("score right-aligned by another tool") << QByteArray("Ann            10000");
    // Written from its cells, this line would be padded to 20 characters.
    QTest::newRow("line of 15 characters") << QByteArray("Ann       10000");
}

void TestScoreFile::untouchedRowsKeepTheirBytes()
{
    QFETCH(QByteArray, line);

    // The line moves down one place under a new entry; the row above it
    // stays. Both go back to the file byte for byte.
    const QByteArray top = "Top       30000     5";
    // Row 1 holds the line under test; copyRow(1, 2) moves it to row 2, and its saved bytes must
    // go with the copied cells.
    ScoreTable table = loaded(crlfLines({top, line}));
    table.copyRow(1, 2);
    table.cell(1, ScoreTable::NameColumn) = text("New");
    table.cell(1, ScoreTable::ScoreColumn) = number(15000);
    table.cell(1, ScoreTable::TimeColumn) = number(20);
    // The top row, the new row and the moved line must appear in this order.
    QCOMPARE(saved(table), tenLines({top, "New       15000     20", line}));

    // A row whose cells change is written from its cells.
    ScoreTable edited = loaded(crlfLines({top, line}));
    // After one cell of the row changes, its old bytes no longer appear in the file: the row is
    // written from its cells instead.
    edited.cell(1, ScoreTable::ScoreColumn) = number(9);
    QVERIFY(!saved(edited).contains(line));
}

void TestScoreFile::hugeOrGarbledFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("rowsRead");

    // Each case is large enough that a reader keeping or scanning the whole file would show up in
    // time or memory.
    constexpr qsizetype tenMegabytes = 10 * 1024 * 1024;
    QByteArray random(tenMegabytes, Qt::Uninitialized);
    // A fixed seed gives the same random bytes on every run, so a failure can be repeated.
    QRandomGenerator generator(20240613);
    // Fills whole 32-bit words; the size is a multiple of 4, so every byte is set.
    generator.fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);

    // A single line without a line end fills one row, with its name and score cut to size and the
    // time cut to MaxTimeLength.
    QTest::newRow("10 MB line") << QByteArray(tenMegabytes, '7') << 1;
    // What random bytes give is not known, so -1 skips the count and only the limits and the round
    // trip are checked.
    QTest::newRow("10 MB of random bytes") << random << -1;
    // The first line is empty, so no row is read.
    QTest::newRow("10 MB of line ends") << QByteArray("\r\n").repeated(tenMegabytes / 2) << 0;
    QTest::newRow("1 MB of lead bytes") << QByteArray(1024 * 1024, '\xa4') << 1;
    // Each invalid pair becomes U+FFFD and a space.
    QTest::newRow("1 MB of invalid pairs") << QByteArray("\xa4 ").repeated(512 * 1024) << 1;
    // NUL is no line end, so the 1000 bytes form one line.
    QTest::newRow("NUL bytes") << QByteArray(1000, '\0') << 1;
    // Of 10000 lines, reading stops after 11 rows.
    QTest::newRow("10000 short rows") << crlfLines(numberedLines(1)).repeated(10000) << 11;
}

void TestScoreFile::hugeOrGarbledFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, rowsRead); // -1: any number

    const ScoreTable table = loaded(file, markedTable());
    int read = 0;
    // A text name marks a row the reader filled, because markedTable holds only numbers; counting
    // stops at the first untouched row.
    while (read < ScoreTable::RowCount && table.cell(read, ScoreTable::NameColumn).isText())
        ++read;
    if (rowsRead >= 0)
        QCOMPARE(read, rowsRead);
    for (int row = 0; row < read; ++row) {
        // Lengths are counted in code points, so a surrogate pair counts as one character: names
        // are exactly 10, scores at most 10 and times at most MaxTimeLength.
        QCOMPARE(table.cell(row, ScoreTable::NameColumn).toText().toUcs4().size(), 10);
        QVERIFY(table.cell(row, ScoreTable::ScoreColumn).toText().toUcs4().size() <= 10);
        QVERIFY(table.cell(row, ScoreTable::TimeColumn).toText().toUcs4().size() <= MaxTimeLength);
    }

    // Whatever was read is saved as ten lines that read back identically.
    const QByteArray first = saved(table);
    // Equal counts of CR LF, CR and LF mean every CR and every LF is part of a line end, so no
    // stray line break from the input reached a row.
    QCOMPARE(first.count("\r\n"), ScoreTable::Places);
    QCOMPARE(first.count('\n'), ScoreTable::Places);
    QCOMPARE(first.count('\r'), ScoreTable::Places);
    // A second load and save must give the same bytes as the first.
    QCOMPARE(saved(loaded(first)), first);
}

void TestScoreFile::missingOrNotAFile_data()
{
    QTest::addColumn<bool>("directory");

    QTest::newRow("file missing") << false;
    QTest::newRow("directory in its place") << true;
}

void TestScoreFile::missingOrNotAFile()
{
    QFETCH(bool, directory);
    // Puts a directory at the file's path.
    if (directory)
        QVERIFY(QDir().mkdir(m_path));

    ScoreTable table = markedTable();
    QString lastLine = QStringLiteral("kept");
    // A failed load changes neither the table nor lastLine.
    QVERIFY(!LoadScoreFile(table, m_path, &lastLine));
    COMPARE_TABLES(table, markedTable());
    QCOMPARE(lastLine, QStringLiteral("kept"));

    // Saving over a directory fails and leaves it; a missing file is created.
    QCOMPARE(SaveScoreFile(tableOf({{text("A"), number(1), number(1)}}), m_path), !directory);
    QCOMPARE(QFileInfo(m_path).isDir(), directory);
}

QTEST_GUILESS_MAIN(TestScoreFile)
#include "tst_scorefile.moc"
