// Background music: the track table, the first start, the end poll and PlayTrack.
#include "musicplayer.h"

#include "mididevice.h"

#include <array>

namespace {

// Each name starts with the separator: the full path is the program folder followed directly by it.
constexpr std::array<const char *, 4> trackFiles = {
    "/doraemon.mid",
    "/maruko.mid",
    "/totoro.mid",
    "/undersea.mid",
};

} // namespace

MusicPlayer::MusicPlayer(MidiDevice &device, const QString &folder)
    : MMControl1(device)
    , programFolder(folder)
{
}

void MusicPlayer::firstStart()
{
    tracknum_ = 0;
    MMControl1.setDeviceType(QStringLiteral("sequencer"));
    MMControl1.setFileName(trackPath());
    MMControl1.command(QStringLiteral("open"));
    MMControl1.command(QStringLiteral("play"));
}

void MusicPlayer::Timer3_Timer()
{
    const qint32 length = MMControl1.length();
    const qint32 position = MMControl1.position();
    if (position < length)
        return;  // still playing
    tracknum_ = (tracknum_ + 1) % int(trackFiles.size());
    PlayTrack();
}

void MusicPlayer::PlayTrack()
{
    MMControl1.command(QStringLiteral("close"));
    MMControl1.setFileName(trackPath());
    MMControl1.command(QStringLiteral("open"));
    MMControl1.command(QStringLiteral("play"));
}

int MusicPlayer::tracknum() const
{
    return tracknum_;
}

QString MusicPlayer::trackPath() const
{
    return programFolder + QLatin1String(trackFiles[tracknum_]);
}
