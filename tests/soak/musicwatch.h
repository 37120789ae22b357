// The background music as a recording device hears it: one first start, then each finished tune followed by the next.
#pragma once

#include <QString>

class RecordingMidiDevice;

class MusicWatch
{
public:
    MusicWatch(RecordingMidiDevice &device, QString folder);

    // A poll of the music is about to find the tune over: it must move on.
    void expectNextTune() { ++expectedSwitches_; }

    // Reads what the device was told since the last check (and forgets it).
    // `exited`: the program has ended, which closes the player. The first
    // broken rule, or an empty text.
    QString check(bool exited);

private:
    QString tunePath(int track) const;

    RecordingMidiDevice &device_;
    QString folder_;
    bool started_ = false;
    bool closed_ = false;
    int track_ = 0;
    int expectedSwitches_ = 0;
};
