// Background music: the first start, the end poll and PlayTrack over the tunes of tunes.cmake.
#include "musicplayer.h"

#include "mididevice.h"
#include "tunes.h"

MusicPlayer::MusicPlayer(MidiDevice &device, const QString &folder)
    : device_(device)
    , folder_(folder)
{
}

void MusicPlayer::firstStart()
{
    tracknum_ = 0;
    device_.setDeviceType(QStringLiteral("sequencer"));
    device_.setFileName(trackPath());
    // The tune is opened even with the music off, so a later "play" from setMusicOn has a file to
    // start.
    device_.command(QStringLiteral("open"));
    if (musicOn_)
        device_.command(QStringLiteral("play"));
    // From here on, setMusicOn sends "play" or "pause" to the device; before it, only the flag
    // changes and this method reads it.
    started_ = true;
}

void MusicPlayer::pollEnd()
{
    if (!musicOn_)
        return;
    const qint32 length = device_.length();
    const qint32 position = device_.position();
    // A position equal to or past the length counts as the end.
    if (position < length)
        return;  // still playing
    // Reaching the end wraps round to the first tune: with three tunes, tune 2 is followed by (2 +
    // 1) % 3 = 0.
    tracknum_ = (tracknum_ + 1) % int(TuneFiles.size());
    PlayTrack();
}

void MusicPlayer::PlayTrack()
{
    device_.command(QStringLiteral("close"));
    device_.setFileName(trackPath());
    device_.command(QStringLiteral("open"));
    device_.command(QStringLiteral("play"));
}

void MusicPlayer::setMusicOn(bool on)
{
    if (on == musicOn_)
        return;
    musicOn_ = on;
    // Only started_ decides whether the device is told.
    if (started_)
        device_.command(on ? QStringLiteral("play") : QStringLiteral("pause"));
}

bool MusicPlayer::isMusicOn() const
{
    return musicOn_;
}

int MusicPlayer::tracknum() const
{
    return tracknum_;
}

QString MusicPlayer::trackPath() const
{
    return folder_ + QLatin1Char('/') + QLatin1String(TuneFiles[tracknum_]);
}
