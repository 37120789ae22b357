// The MIDI player the background music drives: a file name, four commands and two queries.
#pragma once

#include <QString>

// A device reports no failure: a missing tune, soundfont, sound device or FluidSynth leaves the
// game playing in silence. Music is never worth bothering the player about; the game plays on.
class MidiDevice
{
public:
    virtual ~MidiDevice() = default;

    virtual void setDeviceType(const QString &type) = 0;  // "sequencer"
    virtual void setFileName(const QString &path) = 0;    // full path of the file the next "open" opens
    // "open", "play", "pause" or "close", exactly these words. "pause" holds the open file where it
    // stands and stops all sound output, so that the music costs nothing; "play" goes on from there.
    virtual void command(const QString &command) = 0;
    virtual qint32 length() = 0;                          // length of the open file
    virtual qint32 position() = 0;                        // playback position, in the unit of length()
};
