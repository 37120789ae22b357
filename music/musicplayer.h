// Background music: the four tunes played one after another and round again, over any MidiDevice.
#pragma once

#include <QString>

class MidiDevice;

class MusicPlayer
{
public:
    MusicPlayer(MidiDevice &MMControl1, const QString &programFolder);

    // Starts the first tune. The window runs this once, before the first play again,
    // and enables Timer3 itself.
    void firstStart();
    // The end poll, on every tick of Timer3: a finished tune gives way to the next one.
    void Timer3_Timer();
    // Closes the device and starts the tune numbered tracknum() from its beginning.
    void PlayTrack();

    int tracknum() const;

private:
    QString trackPath() const;

    MidiDevice &MMControl1;
    const QString programFolder;
    int tracknum_ = 0;
};
