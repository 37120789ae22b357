// Opens the machine's sound output for FluidSynth, trying the platform's sound systems in turn.
#include "audiodriver.h"

namespace {

// Background music needs no low latency. FluidSynth's default of 64-frame periods wakes the audio
// thread and the sound server about 700 times a second each, for 13 % of a core in the game and as
// much again in the server; periods of 2048 frames wake them about 21 times a second. The file
// player times the tune's events by the samples it renders, so notes start where the tune puts
// them whatever the period. Longer periods save little more, and the audio thread waits up to one
// period before the game can end or the next tune can start.
// The figures behind these choices, and how they were measured: bench/README.md, "The music".
constexpr int periodFrames = 2048;  // 46 ms at 44.1 kHz
// Sixteen periods queued (0.74 s of sound in hand) ride out a machine busy with other work; more
// periods cost no wake-ups, and closing the device drops what is queued rather than playing it.
constexpr int periodCount = 16;

struct Route {
    const char *driver;
    const char *alsaDevice;  // for the ALSA driver: the PCM to open
};

// Tried in this order; the first that opens is used.
constexpr Route routes[] = {
    // The sound server through its ALSA plugin, which asks for a whole period at a time and keeps
    // every period queued. (FluidSynth's own PulseAudio driver ignores the count, queuing a single
    // period, and the server then asks for data every 20 ms or sooner: more wake-ups, less in hand.)
    {"alsa", "pulse"},
    // A sound server without that plugin (libasound2-plugins).
    {"pulseaudio", nullptr},
    // No sound server: ALSA's default device.
    {"alsa", "default"},
};

} // namespace

fluid_audio_driver_t *openAudioDriver(const FluidSynthLibrary &fluidsynth, fluid_settings_t *settings,
                                      fluid_audio_func_t render, void *data)
{
    fluidsynth.fluid_settings_setint(settings, "audio.period-size", periodFrames);
    fluidsynth.fluid_settings_setint(settings, "audio.periods", periodCount);
    // Long periods are harmless only while the file player counts rendered samples (FluidSynth's
    // default); timed by the system clock, its events would land on period boundaries.
    fluidsynth.fluid_settings_setstr(settings, "player.timing-source", "sample");
    for (const Route &route : routes) {
        if (fluidsynth.fluid_settings_setstr(settings, "audio.driver", route.driver) != FLUID_OK)
            continue;  // this FluidSynth was built without it
        if (route.alsaDevice
            && fluidsynth.fluid_settings_setstr(settings, "audio.alsa.device", route.alsaDevice) != FLUID_OK)
            continue;
        if (fluid_audio_driver_t *driver = fluidsynth.new_fluid_audio_driver2(settings, render, data))
            return driver;
    }
    return nullptr;
}
