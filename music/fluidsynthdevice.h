// The MIDI sequencer device over FluidSynth: one MIDI file at a time, played through a synthesiser.
#pragma once

#include "mididevice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <fluidsynth/types.h>

struct FluidSynthLibrary;

#include <chrono>
#include <memory>
#include <mutex>

// Length and position are in MIDI ticks of the open file. Until the synthesiser has read the
// file after "play", the length is unknown and reported as the largest qint32, so that a poll
// never takes a file that has not started for one that has ended. Once the file is over, or it
// could not be read, the position stays at or above the length until the next command.
// "pause" stops every sound output (the audio driver is closed, the silent clock stops) and the
// open file stands still; "play" opens the output again and goes on from where it stood.
class FluidSynthDevice final : public MidiDevice
{
public:
    enum class Output {
        Speakers,  // the machine's sound output; silent when the soundfont or the sound device is missing
        Silent,    // no sound: time runs on the wall clock, caught up at every call
        Manual,    // no sound: time runs only as render() is called (tests, fuzzing)
    };
    static constexpr int sampleRate = 44100;

    // Loads the first of soundFonts that FluidSynth accepts.
    FluidSynthDevice(Output output, const QStringList &soundFonts);
    explicit FluidSynthDevice(Output output, const QString &soundFont = QString());
    ~FluidSynthDevice() override;

    FluidSynthDevice(const FluidSynthDevice &) = delete;
    FluidSynthDevice &operator=(const FluidSynthDevice &) = delete;

    void setDeviceType(const QString &type) override;
    void setFileName(const QString &path) override;
    void command(const QString &command) override;
    qint32 length() override;
    qint32 position() override;

    // What "open" does once the file has been read: replaces any open file with these bytes.
    void openData(const QByteArray &midiFile);
    // Manual output: synthesises the next `frames` stereo frames.
    void render(int frames, float *left, float *right);
    // True when a sound device is open and a soundfont loaded: the music can be heard.
    bool hasSound() const;
    // The soundfont that was loaded, or "" (none loaded, or dropped for want of a sound device).
    QString soundFontLoaded() const { return soundFontId >= 0 ? soundFontPath : QString(); }

private:
    struct Progress {
        qint32 length = 0;
        qint32 position = 0;
    };
    struct FluidDeleter {
        void operator()(fluid_settings_t *settings) const;
        void operator()(fluid_synth_t *synth) const;
        void operator()(fluid_audio_driver_t *driver) const;
    };

    static int renderForDriver(void *device, int frames, int effectCount, float *effects[],
                               int outputCount, float *outputs[]);
    // False when none loads: the device then plays in silence.
    [[nodiscard]] bool loadSoundFont(const QStringList &candidates);
    void openSpeakersOrSilence();
    void startSilentClock();
    void open();
    void play();
    void pause();
    void resumeOutput();
    void close();
    Progress progress();
    // Every command and query runs under renderLock, after the silent clock has caught up.
    std::unique_lock<std::mutex> lockAndCatchUp();
    void catchUpSilentClock();
    void closePlayer();

    const Output output;
    const FluidSynthLibrary *fluidsynth = nullptr;  // null: FluidSynth could not be loaded
    std::unique_ptr<fluid_settings_t, FluidDeleter> settings;
    std::unique_ptr<fluid_synth_t, FluidDeleter> synth;
    // Serialises the synthesiser's rendering with every command and query: a player must never
    // be deleted, nor its ticks read, while a block is being rendered.
    std::mutex renderLock;
    fluid_player_t *player = nullptr;
    int soundFontId = -1;
    QString soundFontPath;
    bool silentClock = false;
    bool paused = false;  // after "pause": nothing renders, the open file stands still
    std::chrono::steady_clock::time_point silentClockStart;
    qint64 silentFramesRendered = 0;
    QString fileName;
    // Declared last so that it is deleted first: the driver's thread stops before the rest goes.
    std::unique_ptr<fluid_audio_driver_t, FluidDeleter> driver;
};
