// Small MIDI files written on the spot for the music tests, and an independent reading of their length.
#include "midifixtures.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace MidiFixtures {
namespace {

// Writes the low `bytes` bytes of value, most significant first: 480 with bytes 2 gives 0x01 0xe0.
void appendBigEndian(QByteArray &out, quint32 value, int bytes)
{
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xff));
}

// Writes value as a MIDI variable-length quantity, seven bits per byte, with the high bit set on
// every byte but the last. The groups come out lowest first, so they are reversed before
// appending. Example: 480 gives 0x60, then 3 with the flag gives 0x83, reversed to 0x83 0x60. A
// zero gives the single byte 0x00.
void appendVariableLength(QByteArray &out, quint32 value)
{
    QByteArray reversed;
    reversed.append(char(value & 0x7f));
    while ((value >>= 7) != 0)
        reversed.append(char(0x80 | (value & 0x7f)));
    std::reverse(reversed.begin(), reversed.end());
    out.append(reversed);
}

} // namespace

// The body is format, track count and division, two bytes each, padded with zeros up to
// headerSize. left(headerSize) trims it when headerSize is below 6, so the chunk length field
// matches the shortened body. With headerSize 4 only format and track count remain.
QByteArray header(int format, int tracks, int division, int headerSize)
{
    QByteArray body;
    appendBigEndian(body, quint32(format), 2);
    appendBigEndian(body, quint32(tracks), 2);
    appendBigEndian(body, quint32(division), 2);
    body.append(QByteArray(std::max(0, headerSize - 6), '\0'));
    return chunk("MThd", body.left(headerSize));
}

// Copies exactly four bytes of id, so id must hold at least four characters. The length field is
// the body size as 32 big-endian bits.
QByteArray chunk(const char *id, const QByteArray &body)
{
    QByteArray bytes(id, 4);
    appendBigEndian(bytes, quint32(body.size()), 4);
    return bytes + body;
}

// The bodies go in unchecked, each wrapped as an MTrk chunk in the order given.
QByteArray tracks(const QList<QByteArray> &bodies, int division)
{
    QByteArray file = header(1, int(bodies.size()), division);
    for (const QByteArray &body : bodies)
        file += chunk("MTrk", body);
    return file;
}

// Each track sets program 0 on the channel numbered after the track, then plays its notes back to
// back. A track therefore ends at quarterNotes * division ticks. Keys step by 4 semitones per
// track and repeat every 12 notes.
QByteArray quarterNotes(int quarterNotes, int trackCount)
{
    QList<QByteArray> bodies;
    for (int track = 0; track < trackCount; ++track) {
        const char channel = char(track);
        QByteArray body;
        if (track == 0)
            body.append("\x00\xff\x51\x03\x07\xa1\x20", 7);  // tempo 500000 us per quarter note
        body.append('\0');
        body.append(char(0xc0 | channel)).append('\0');    // program 0: piano
        for (int note = 0; note < quarterNotes; ++note) {
            const char key = char(60 + 4 * track + note % 12);
            body.append('\0');
            body.append(char(0x90 | channel)).append(key).append(char(100));
            // The note-off comes one quarter after its note-on. The value is the constant
            // division, so for 480 the delta is 0x83 0x60.
            appendVariableLength(body, division);
            body.append(char(0x80 | channel)).append(key).append(char(64));
        }
        body.append("\x00\xff\x2f\x00", 4);  // end of track
        bodies << body;
    }
    return tracks(bodies);
}

// Drops the end-of-track event and the last note-off's key and velocity. The MTrk length still
// counts them, so that chunk runs past the end of the file.
QByteArray cutShort(const QByteArray &file)
{
    return file.left(file.size() - 6);
}

// Gives valid false for a file under 14 bytes, one not starting with MThd, or one whose chunk runs
// past its end. Otherwise it walks every chunk after the header and reads only MTrk chunks.
Extent measure(const QByteArray &file)
{
    Extent extent;
    const auto byteAt = [&](qsizetype at) { return quint8(file.at(at)); };
    const auto bigEndian = [&](qsizetype at, int bytes) {
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | byteAt(at + i);
        return value;
    };
    if (file.size() < 14 || !file.startsWith("MThd"))
        return extent;
    // The division is read at fixed offsets 12 and 13, the third field of a six-byte header body.
    const int ticksPerQuarter = int(bigEndian(12, 2));
    // Tempo changes from all tracks merge here by tick, starting from the 500000 default at tick
    // 0. A tempo event at an existing tick replaces the value there.
    std::map<int, quint32> tempoAt{{0, 500000}};
    int lastTick = 0;

    // The first chunk starts after the header's own stated length, so a header longer than six
    // bytes is skipped whole.
    qsizetype chunkStart = 8 + qsizetype(bigEndian(4, 4));
    while (chunkStart + 8 <= file.size()) {
        const qsizetype end = chunkStart + 8 + qsizetype(bigEndian(chunkStart + 4, 4));
        if (end > file.size())
            return extent;
        if (file.mid(chunkStart, 4) == "MTrk") {
            qsizetype at = chunkStart + 8;
            // The tick and running status start afresh in each track.
            int tick = 0;
            quint8 status = 0;
            const auto variableLength = [&] {
                quint32 value = 0;
                quint8 byte = 0;
                do {
                    byte = byteAt(at++);
                    value = (value << 7) | (byte & 0x7f);
                } while (byte & 0x80);
                return value;
            };
            while (at < end) {
                tick += int(variableLength());
                // A byte with its high bit clear is data under running status, so the previous
                // status stands.
                if (byteAt(at) & 0x80)
                    status = byteAt(at++);
                // Meta event: a type, a length, then the data. Tempo data is three big-endian
                // bytes. End of track stops this chunk even if bytes remain.
                if (status == 0xff) {
                    const quint8 type = byteAt(at++);
                    const qsizetype size = variableLength();
                    if (type == 0x51)
                        tempoAt[tick] = bigEndian(at, 3);
                    at += size;
                    if (type == 0x2f)
                        break;
                } else if (status == 0xf0 || status == 0xf7) {
                    // System exclusive: a length, then that many bytes.
                    at += variableLength();
                } else {
                    // Program change and channel pressure carry one data byte, and every other
                    // channel message carries two.
                    const quint8 kind = status & 0xf0;
                    at += (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
                }
            }
            // The longest track sets the length, counting the delta before its end-of-track event.
            lastTick = std::max(lastTick, tick);
        }
        chunkStart = end;
    }

    double seconds = 0.0;
    // Each tempo holds from its tick to the next change or to lastTick. Changes at or after
    // lastTick add nothing.
    for (auto change = tempoAt.begin(); change != tempoAt.end() && change->first < lastTick; ++change) {
        const auto next = std::next(change);
        const int until = (next == tempoAt.end()) ? lastTick : std::min(next->first, lastTick);
        // Example for quarterNotes(4): 1920 ticks * 500000 / 1e6 / 480 gives 2.0 seconds.
        seconds += double(until - change->first) * change->second / 1e6 / ticksPerQuarter;
    }
    extent.valid = true;
    extent.ticks = lastTick;
    extent.seconds = seconds;
    return extent;
}

} // namespace MidiFixtures
