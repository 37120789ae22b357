// Background music: the game's tunes played one after another and round again, over any MidiDevice.
#pragma once

#include <QString>

class MidiDevice;

class MusicPlayer
{
public:
    MusicPlayer(MidiDevice &device, const QString &programFolder);

    // Starts the first tune (or, with the music off, opens it ready to play). BackgroundMusic runs
    // this once, at the first deal, and then polls for the end of each tune.
    void firstStart();
    // The end poll: a finished tune gives way to the next one.
    // With the music off it does nothing, so the tunes stay where they are.
    void pollEnd();
    // Closes the device and starts the tune numbered tracknum() from its beginning.
    void PlayTrack();

    // Music off pauses the tune where it stands and silences the device; on again plays
    // that tune on from there. Before firstStart() this only chooses how the music begins.
    void setMusicOn(bool on);
    bool isMusicOn() const;

    int tracknum() const;

private:
    QString trackPath() const;

    MidiDevice &device_;
    const QString folder_; // where the tunes lie: the program's own folder
    int tracknum_ = 0;
    bool started_ = false;
    bool musicOn_ = true;
};
