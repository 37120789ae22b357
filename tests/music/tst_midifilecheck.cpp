// The layout check that stands between a MIDI file and FluidSynth's reader.
#include "midifilecheck.h"
#include "midifixtures.h"

#include <QTest>

using namespace MidiFixtures;

namespace {

// Turns hex text into bytes. QByteArray::fromHex skips characters that are not hex digits, so the
// spaces inside the constants below only group events for the reader.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Most rows share this so that each track ends the same way. The rows that leave it out, or add
// bytes after it, show how the check treats a track's end.
const QByteArray endOfTrack = hex("00ff2f00");
const QByteArray noteOnOff = hex("00903c64 8360803c40");  // note on, a quarter note later note off

} // namespace

// Data-driven test: check_data builds one MIDI file per row with the MidiFixtures helpers, and
// check passes each file to isWellFormedMidiFile and compares the verdict.
class TestMidiFileCheck : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
};

void TestMidiFileCheck::check_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("wellFormed");

    // The accepted files come first. They include bytes after the end of track, a track with no
    // end-of-track event and an unknown chunk after the last track.
    QTest::newRow("one track") << quarterNotes(4) << true;
    QTest::newRow("three tracks") << quarterNotes(4, 3) << true;
    QTest::newRow("format 0") << header(0, 1, 96) + chunk("MTrk", noteOnOff + endOfTrack) << true;
    QTest::newRow("running status") << tracks({hex("00903c64 83603c00 00403c 8360903c00") + endOfTrack}) << true;
    QTest::newRow("system exclusive, text and tempo")
        << tracks({hex("00f0057e7f0901f7 00ff0103616263 00ff510307a120") + noteOnOff + endOfTrack}) << true;
    QTest::newRow("bytes after the end of track") << tracks({noteOnOff + endOfTrack + hex("0102ff")}) << true;
    QTest::newRow("no end-of-track event") << tracks({noteOnOff}) << true;
    QTest::newRow("other chunk after the last track") << quarterNotes(2) + chunk("JUNK", "ab") << true;

    // The refused files follow. An unknown chunk is refused before a track, though it is accepted
    // after the last one.
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("text") << QByteArray("Not a MIDI file\n") << false;
    QTest::newRow("header only") << header(1, 1, 480) << false;
    QTest::newRow("header of 7 bytes") << header(1, 1, 480, 7) + chunk("MTrk", endOfTrack) << false;
    QTest::newRow("format 3") << header(3, 1, 480) + chunk("MTrk", endOfTrack) << false;
    QTest::newRow("no tracks") << header(1, 0, 480) << false;
    QTest::newRow("256 tracks") << header(1, 256, 480) + chunk("MTrk", endOfTrack) << false;
    QTest::newRow("division of 0") << tracks({noteOnOff + endOfTrack}, 0) << false;
    QTest::newRow("time-code division") << tracks({noteOnOff + endOfTrack}, 0xe728) << false;
    QTest::newRow("fewer tracks than announced") << header(1, 2, 480) + chunk("MTrk", endOfTrack) << false;
    QTest::newRow("other chunk before a track")
        << header(1, 1, 480) + chunk("JUNK", "ab") + chunk("MTrk", endOfTrack) << false;
    // FluidSynth 2.3's reader takes this length as -4 and reads it again, for ever.
    QTest::newRow("other chunk of negative length") << header(1, 1, 480) + hex("4a554e4bfffffffc") << false;
    // chopped(1) drops the file's last byte, so the track's stated length runs one byte past the
    // end of the file.
    QTest::newRow("track longer than the file") << quarterNotes(2).chopped(1) << false;
    // A second track follows, so the cut event ends inside the file rather than at its end; only
    // its own track's length stops it.
    QTest::newRow("event across the end of its track")
        << header(1, 2, 480) + chunk("MTrk", hex("00903c")) + chunk("MTrk", endOfTrack) << false;
    QTest::newRow("delta time without an event") << tracks({noteOnOff + hex("00")}) << false;
    QTest::newRow("five-byte delta time") << tracks({hex("8080808000903c64") + endOfTrack}) << false;
    QTest::newRow("data byte without a status") << tracks({hex("003c64") + endOfTrack}) << false;
    QTest::newRow("data byte after a meta event") << tracks({hex("00ff0100 003c40") + endOfTrack}) << false;
    QTest::newRow("system common message") << tracks({hex("00f10a") + endOfTrack}) << false;
    QTest::newRow("tempo of 0") << tracks({hex("00ff5103000000") + noteOnOff + endOfTrack}) << false;
    QTest::newRow("tempo of two bytes") << tracks({hex("00ff51020001") + noteOnOff + endOfTrack}) << false;
    QTest::newRow("system exclusive past the end") << tracks({hex("00f00a7e7f") + endOfTrack}) << false;
}

void TestMidiFileCheck::check()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, wellFormed);
    // QCOMPARE names the row that fails, so each case above is reported on its own.
    QCOMPARE(isWellFormedMidiFile(file), wellFormed);
}

// Builds a main without a QApplication, which the check does not need.
QTEST_APPLESS_MAIN(TestMidiFileCheck)
#include "tst_midifilecheck.moc"
