// The background music of a whole run: the tunes in turn, the end-of-tune poll, and the
// player's on/off switch with its memory.
#pragma once

#include "musicplayer.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class MidiDevice;

// What the music needs from outside.
struct MusicServices
{
    std::shared_ptr<MidiDevice> midi;
    QString folder; // where the tunes lie: the program's own folder
    bool on = true; // whether this run starts with the music on
    // Keeps the player's choice for the next run; may be empty.
    std::function<void(bool on)> remember;
    // Builds the synthesiser, which takes longer than the window's first paint; calling it again
    // does nothing. May be empty.
    std::function<void()> startDevice;
};

// The music never reports a failure (see MidiDevice): the game plays on, silent.
class BackgroundMusic : public QObject
{
    Q_OBJECT
public:
    // How often the end poll checks whether the tune has ended.
    static constexpr int EndPollMs = 250;

    explicit BackgroundMusic(MusicServices services, QObject *parent = nullptr);

    // The first tune starts (with the music off, it stands ready to play) and the end poll begins.
    // Runs at the first deal only: the music goes on through every later one.
    void start();
    // Ctrl+M: off pauses the tune where it stands and silences the device; on plays it on from
    // there. The choice is remembered for the next run.
    void toggle();
    bool isOn() const { return player_.isMusicOn(); }
    // Builds the synthesiser now, unless the music is off: then it waits until it is turned on.
    void prepareDevice();
    // The program ends: the device is closed and the poll stops.
    void close();

    // One tick of the end poll: a finished tune gives way to the next. Nothing before start()
    // or after close().
    void pollEnd();
    const QTimer &endPoll() const { return endPoll_; }
    const MusicPlayer &player() const { return player_; }

private:
    MusicServices services_;
    MusicPlayer player_;
    QTimer endPoll_;
    bool started_ = false;
};
