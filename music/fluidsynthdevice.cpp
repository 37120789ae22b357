// The MIDI sequencer device over FluidSynth: one MIDI file at a time, played through a synthesiser.
#include "fluidsynthdevice.h"

#include "audiodriver.h"
#include "fluidsynthlibrary.h"
#include "midifilecheck.h"
#include "quietaudiolibraries.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

constexpr qint32 lengthNotYetKnown = std::numeric_limits<qint32>::max();
// MIDI files are small; anything larger is not read on the user-interface thread.
constexpr qint64 largestMidiFile = 16 * 1024 * 1024;
// Silent clock: the most time one call catches up on, so a long stall costs one bounded step.
constexpr qint64 longestCatchUp = 2 * FluidSynthDevice::sampleRate;
constexpr int silentBlockFrames = 4096;

QByteArray readMidiFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(largestMidiFile + 1);
    if (bytes.size() > largestMidiFile)
        return {};
    return bytes;
}

} // namespace

// Only what the loaded library made is ever deleted, so FluidSynthLibrary::get() is there.
void FluidSynthDevice::FluidDeleter::operator()(fluid_settings_t *p) const
{
    FluidSynthLibrary::get()->delete_fluid_settings(p);
}
void FluidSynthDevice::FluidDeleter::operator()(fluid_synth_t *p) const
{
    FluidSynthLibrary::get()->delete_fluid_synth(p);
}
void FluidSynthDevice::FluidDeleter::operator()(fluid_audio_driver_t *p) const
{
    FluidSynthLibrary::get()->delete_fluid_audio_driver(p);
}

FluidSynthDevice::FluidSynthDevice(Output output, const QString &soundFont)
    : FluidSynthDevice(output, soundFont.isEmpty() ? QStringList() : QStringList{soundFont})
{
}

FluidSynthDevice::FluidSynthDevice(Output output, const QStringList &soundFonts)
    : output(output)
    , fluidsynth(FluidSynthLibrary::get())
{
    if (!fluidsynth)
        return;  // no FluidSynth: no music, and nothing else changes
    quietAudioLibraries(*fluidsynth);
    settings.reset(fluidsynth->new_fluid_settings());
    if (!settings)
        return;
    fluidsynth->fluid_settings_setnum(settings.get(), "synth.sample-rate", sampleRate);
    // Samples are read when an instrument is first used: a few MB instead of the whole font.
    fluidsynth->fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    fluidsynth->fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    // Let the last notes ring out; closing the file resets the synthesiser instead.
    fluidsynth->fluid_settings_setint(settings.get(), "player.reset-synth", 0);
    synth.reset(fluidsynth->new_fluid_synth(settings.get()));
    if (!synth)
        return;

    switch (output) {
    case Output::Speakers:
        if (loadSoundFont(soundFonts))
            openSpeakersOrSilence();
        else
            startSilentClock();
        break;
    case Output::Silent:
        startSilentClock();
        break;
    case Output::Manual:
        // Without a soundfont the rendering is silent and time runs all the same.
        (void)loadSoundFont(soundFonts);
        break;
    }
}

FluidSynthDevice::~FluidSynthDevice()
{
    driver.reset();  // joins the driver's thread, which may be waiting for renderLock
    if (player)
        fluidsynth->delete_fluid_player(player);
}

bool FluidSynthDevice::loadSoundFont(const QStringList &candidates)
{
    // A damaged font falls through to the next one rather than silencing the game.
    for (const QString &path : candidates) {
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        const int id = fluidsynth->fluid_synth_sfload(synth.get(), QFile::encodeName(path).constData(), 1);
        if (id != FLUID_FAILED) {
            soundFontId = id;
            soundFontPath = path;
            return true;
        }
    }
    return false;
}

void FluidSynthDevice::openSpeakersOrSilence()
{
    driver.reset(openAudioDriver(*fluidsynth, settings.get(), &FluidSynthDevice::renderForDriver, this));
    if (driver)
        return;
    // No sound device: the silent clock renders on, so drop the instruments it would load.
    fluidsynth->fluid_synth_sfunload(synth.get(), soundFontId, 1);
    soundFontId = -1;
    startSilentClock();
}

void FluidSynthDevice::startSilentClock()
{
    // Nothing is heard: spare the effects the work of processing silence.
    fluidsynth->fluid_synth_reverb_on(synth.get(), -1, 0);
    fluidsynth->fluid_synth_chorus_on(synth.get(), -1, 0);
    silentClock = true;
    silentClockStart = std::chrono::steady_clock::now();
}

bool FluidSynthDevice::hasSound() const
{
    return driver && soundFontId >= 0;
}

void FluidSynthDevice::setDeviceType(const QString &)
{
    // Always a MIDI sequencer: the type changes nothing.
}

void FluidSynthDevice::setFileName(const QString &path)
{
    fileName = path;
}

void FluidSynthDevice::command(const QString &command)
{
    if (command == QLatin1String("open"))
        open();
    else if (command == QLatin1String("play"))
        play();
    else if (command == QLatin1String("pause"))
        pause();
    else if (command == QLatin1String("close"))
        close();
}

void FluidSynthDevice::open()
{
    openData(readMidiFile(fileName));
}

void FluidSynthDevice::openData(const QByteArray &midiFile)
{
    if (!synth)
        return;
    const auto lock = lockAndCatchUp();
    closePlayer();
    if (!isWellFormedMidiFile(midiFile))
        return;  // nothing to play: length and position stay 0
    player = fluidsynth->new_fluid_player(synth.get());
    if (!player)
        return;
    // FluidSynth parses the file on the first block rendered after "play". A file it rejects then
    // (an event it refuses) leaves the player done at once, with the tracks read before the fault.
    if (fluidsynth->fluid_player_add_mem(player, midiFile.constData(), size_t(midiFile.size())) != FLUID_OK)
        closePlayer();
}

void FluidSynthDevice::play()
{
    if (!synth)
        return;
    if (paused)
        resumeOutput();
    const auto lock = lockAndCatchUp();
    // Only a file not yet started is started: a paused one is already playing, and FluidSynth
    // would start a finished one over again.
    if (player && fluidsynth->fluid_player_get_status(player) == FLUID_PLAYER_READY)
        fluidsynth->fluid_player_play(player);  // never looped: the end poll moves on to the next file
}

void FluidSynthDevice::pause()
{
    if (!synth || paused)
        return;
    {
        const auto lock = lockAndCatchUp();
        // The player follows the synthesiser's own clock: with nothing rendered it stands still,
        // and so do the notes sounding, to go on as they were.
        paused = true;
    }
    driver.reset();  // outside the lock: this joins the driver's thread, which may be waiting for it
}

void FluidSynthDevice::resumeOutput()
{
    {
        std::lock_guard lock(renderLock);
        paused = false;
        // The silent clock takes up from now: the time spent paused is not caught up on.
        silentClockStart = std::chrono::steady_clock::now();
        silentFramesRendered = 0;
    }
    // The sound device is opened again only where it was open before the pause.
    if (output == Output::Speakers && soundFontId >= 0)
        openSpeakersOrSilence();
}

void FluidSynthDevice::close()
{
    if (!synth)
        return;
    const auto lock = lockAndCatchUp();
    closePlayer();
}

void FluidSynthDevice::closePlayer()
{
    if (!player)
        return;
    fluidsynth->delete_fluid_player(player);
    player = nullptr;
    // Silences the notes still sounding and clears the controllers for the next file.
    fluidsynth->fluid_synth_system_reset(synth.get());
}

qint32 FluidSynthDevice::length()
{
    return progress().length;
}

qint32 FluidSynthDevice::position()
{
    return progress().position;
}

FluidSynthDevice::Progress FluidSynthDevice::progress()
{
    if (!synth)
        return {};
    const auto lock = lockAndCatchUp();
    if (!player)
        return {};  // no file open: the poll sees 0 and 0 and moves on
    const int total = fluidsynth->fluid_player_get_total_ticks(player);
    const int current = fluidsynth->fluid_player_get_current_tick(player);
    if (fluidsynth->fluid_player_get_status(player) == FLUID_PLAYER_DONE)
        // FluidSynth gave up on the file part-way: it stays at tick 0, short of the tracks it read.
        return {total, std::max(current, total)};
    // Not yet played, or played but not yet read by the synthesiser: not over.
    return {total > 0 ? total : lengthNotYetKnown, current};
}

void FluidSynthDevice::render(int frames, float *left, float *right)
{
    if (!synth)
        return;
    std::lock_guard lock(renderLock);
    if (paused) {
        std::fill_n(left, frames, 0.0f);
        std::fill_n(right, frames, 0.0f);
        return;
    }
    fluidsynth->fluid_synth_write_float(synth.get(), frames, left, 0, 1, right, 0, 1);
}

int FluidSynthDevice::renderForDriver(void *data, int frames, int effectCount, float *effects[],
                                      int outputCount, float *outputs[])
{
    auto *device = static_cast<FluidSynthDevice *>(data);
    std::lock_guard lock(device->renderLock);
    if (device->paused)
        return FLUID_OK;  // the driver closing: its buffers stay silent, and the tune does not move on
    if (effectCount == 0 && outputCount >= 2) {
        // The driver has no separate effect buffers: mix reverb and chorus into the dry output.
        float *mixedEffects[] = {outputs[0], outputs[1], outputs[0], outputs[1]};
        return device->fluidsynth->fluid_synth_process(device->synth.get(), frames, 4, mixedEffects, outputCount, outputs);
    }
    return device->fluidsynth->fluid_synth_process(device->synth.get(), frames, effectCount, effects, outputCount, outputs);
}

std::unique_lock<std::mutex> FluidSynthDevice::lockAndCatchUp()
{
    std::unique_lock lock(renderLock);
    catchUpSilentClock();
    return lock;
}

void FluidSynthDevice::catchUpSilentClock()
{
    if (!silentClock || paused)
        return;
    const auto elapsed = std::chrono::steady_clock::now() - silentClockStart;
    const qint64 due = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()
                           * sampleRate / 1000000;
    qint64 frames = std::min(due - silentFramesRendered, longestCatchUp);
    silentFramesRendered = due;
    float discarded[silentBlockFrames];
    while (frames > 0) {
        const int block = int(std::min<qint64>(frames, silentBlockFrames));
        fluidsynth->fluid_synth_write_float(synth.get(), block, discarded, 0, 1, discarded, 0, 1);
        frames -= block;
    }
}
