// Opens the machine's sound output for FluidSynth, trying the platform's sound systems in turn.
#include "audiodriver.h"

#include <initializer_list>

fluid_audio_driver_t *openAudioDriver(const FluidSynthLibrary &fluidsynth, fluid_settings_t *settings,
                                      fluid_audio_func_t render, void *data)
{
    // PulseAudio first: it shares the device with other programs (and serves PipeWire desktops);
    // plain ALSA is the fallback on machines without a sound server.
    for (const char *driverName : {"pulseaudio", "alsa"}) {
        if (fluidsynth.fluid_settings_setstr(settings, "audio.driver", driverName) != FLUID_OK)
            continue;  // this FluidSynth was built without it
        if (fluid_audio_driver_t *driver = fluidsynth.new_fluid_audio_driver2(settings, render, data))
            return driver;
    }
    return nullptr;
}
