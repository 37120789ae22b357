// Small MIDI files written on the spot for the music tests, and an independent reading of their length.
#pragma once

#include <QByteArray>
#include <QList>

namespace MidiFixtures {

constexpr int division = 480;             // ticks per quarter note
constexpr double secondsPerQuarter = 0.5; // 120 beats per minute

// Building blocks for files of any shape, well-formed or not.
QByteArray header(int format, int tracks, int division, int headerSize = 6);  // the MThd chunk
QByteArray chunk(const char *id, const QByteArray &body);                       // id, length, body
// A format 1 file at `division` ticks per quarter note, one track chunk per body.
QByteArray tracks(const QList<QByteArray> &bodies, int division = MidiFixtures::division);

// A format 1 file of `tracks` tracks, each playing `quarterNotes` piano quarter notes on its own channel.
QByteArray quarterNotes(int quarterNotes, int tracks = 1);

// The same file cut short by a few bytes, inside its last track.
QByteArray cutShort(const QByteArray &file);

struct Extent {
    bool valid = false;
    int ticks = 0;        // tick of the last event of the longest track
    double seconds = 0.0; // the same, through the file's tempo changes
};
// Walks the file's tracks on its own, to check the synthesiser's length and timing.
Extent measure(const QByteArray &file);

} // namespace MidiFixtures
