// The background music of a whole run: the tunes in turn, the end-of-tune poll, and the
// player's on/off switch with its memory.
#include "backgroundmusic.h"

#include "mididevice.h"

BackgroundMusic::BackgroundMusic(MusicServices services, QObject *parent)
    : QObject(parent), services_(std::move(services)), player_(*services_.midi, services_.folder)
{
    player_.setMusicOn(services_.on);
    endPoll_.setInterval(EndPollMs);
    connect(&endPoll_, &QTimer::timeout, this, &BackgroundMusic::pollEnd);
}

void BackgroundMusic::start()
{
    if (started_)
        return;
    started_ = true;
    player_.firstStart();
    endPoll_.start();
}

void BackgroundMusic::toggle()
{
    player_.setMusicOn(!player_.isMusicOn());
    prepareDevice();
    if (services_.remember)
        services_.remember(player_.isMusicOn());
}

void BackgroundMusic::prepareDevice()
{
    if (player_.isMusicOn() && services_.startDevice)
        services_.startDevice();
}

void BackgroundMusic::close()
{
    services_.midi->command(QStringLiteral("close"));
    endPoll_.stop();
}

void BackgroundMusic::pollEnd()
{
    if (endPoll_.isActive())
        player_.pollEnd();
}
