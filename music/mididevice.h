// The MIDI player the main window drives as `MMControl1`: a file name, three commands and two queries.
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
    virtual void command(const QString &command) = 0;     // "open", "play" or "close", exactly these words
    virtual qint32 length() = 0;                          // length of the open file
    virtual qint32 position() = 0;                        // playback position, in the unit of length()
};
