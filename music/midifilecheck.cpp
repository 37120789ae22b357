// Checks a MIDI file's layout before FluidSynth reads it: FluidSynth 2.3 can loop for ever on a malformed one.
#include "midifilecheck.h"

#include <optional>

namespace {

constexpr quint8 metaEvent = 0xff;
constexpr quint8 systemExclusive = 0xf0;
constexpr quint8 endOfTrack = 0x2f;
constexpr quint8 setTempo = 0x51;

// Reads big-endian numbers and variable-length quantities from one stretch of the file.
class ChunkReader
{
public:
    ChunkReader(const QByteArray &file, qsizetype begin, qsizetype end)
        : file(file), position(begin), end(end)
    {
    }

    bool atEnd() const { return position >= end; }

    std::optional<quint8> byte()
    {
        if (position >= end)
            return std::nullopt;
        return quint8(file.at(position++));
    }

    std::optional<quint32> bigEndian(int bytes)
    {
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i) {
            const std::optional<quint8> next = byte();
            if (!next)
                return std::nullopt;
            value = (value << 8) | *next;
        }
        return value;
    }

    // At most four bytes, as FluidSynth reads them.
    std::optional<quint32> variableLength()
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::optional<quint8> next = byte();
            if (!next)
                return std::nullopt;
            value = (value << 7) | (*next & 0x7f);
            if (!(*next & 0x80))
                return value;
        }
        return std::nullopt;
    }

    bool skip(quint32 bytes)
    {
        if (bytes > quint64(end - position))
            return false;
        position += qsizetype(bytes);
        return true;
    }

private:
    const QByteArray &file;
    qsizetype position;
    const qsizetype end;
};

bool metaEventIsWellFormed(ChunkReader &track, bool &trackEnded)
{
    const std::optional<quint8> type = track.byte();
    const std::optional<quint32> size = type ? track.variableLength() : std::nullopt;
    if (!size)
        return false;
    if (*type == setTempo) {
        const std::optional<quint32> microsecondsPerQuarter = *size == 3 ? track.bigEndian(3) : std::nullopt;
        return microsecondsPerQuarter && *microsecondsPerQuarter > 0;
    }
    trackEnded = *type == endOfTrack;
    return track.skip(*size);
}

// Every event must end inside the track. FluidSynth stops at the end-of-track event and skips the
// rest of the chunk, so what follows it does not matter.
bool eventsAreWellFormed(ChunkReader track)
{
    std::optional<quint8> runningStatus;  // only ever a channel message
    while (!track.atEnd()) {
        const std::optional<quint8> first = track.variableLength() ? track.byte() : std::nullopt;
        if (!first)
            return false;
        quint8 status = *first;
        quint32 dataBytesRead = 0;
        if (status < 0x80) {
            // A data byte repeats the last status. FluidSynth would also repeat a meta or system
            // exclusive status, which standard files never do: refused.
            if (!runningStatus)
                return false;
            status = *runningStatus;
            dataBytesRead = 1;
        }

        if (status == metaEvent) {
            bool trackEnded = false;
            if (!metaEventIsWellFormed(track, trackEnded))
                return false;
            if (trackEnded)
                return true;
            runningStatus.reset();
        } else if (status == systemExclusive) {
            const std::optional<quint32> size = track.variableLength();
            if (!size || !track.skip(*size))
                return false;
            runningStatus.reset();
        } else if (status > systemExclusive) {
            return false;  // no other system message belongs in a file, and FluidSynth refuses them
        } else {
            const quint8 kind = status & 0xf0;
            const quint32 dataBytes = (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
            if (!track.skip(dataBytes - dataBytesRead))
                return false;
            runningStatus = status;
        }
    }
    return true;
}

} // namespace

bool isWellFormedMidiFile(const QByteArray &file)
{
    if (!file.startsWith("MThd"))
        return false;
    ChunkReader header(file, 4, file.size());
    const std::optional<quint32> headerSize = header.bigEndian(4);
    const std::optional<quint32> format = header.bigEndian(2);
    const std::optional<quint32> tracks = header.bigEndian(2);
    const std::optional<quint32> division = header.bigEndian(2);
    // FluidSynth reads exactly six header bytes, counts tracks past 255 differently from the
    // standard, refuses time-code divisions and cannot time a division of 0.
    if (!division || *headerSize != 6 || *format > 2 || *tracks == 0 || *tracks > 255
        || *division == 0 || (*division & 0x8000))
        return false;

    qsizetype chunk = 14;
    for (quint32 track = 0; track < *tracks; ++track) {
        // Any other chunk here sends FluidSynth's reader astray.
        if (file.mid(chunk, 4) != "MTrk")
            return false;
        ChunkReader lengthField(file, chunk + 4, file.size());
        const std::optional<quint32> length = lengthField.bigEndian(4);
        const qsizetype dataStart = chunk + 8;
        if (!length || *length > quint64(file.size() - dataStart))
            return false;
        if (!eventsAreWellFormed(ChunkReader(file, dataStart, dataStart + qsizetype(*length))))
            return false;
        chunk = dataStart + qsizetype(*length);
    }
    return true;
}
