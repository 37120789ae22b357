// Opens the machine's sound output for FluidSynth, trying the platform's sound systems in turn.
#pragma once

#include "fluidsynthlibrary.h"

// Tries the sound server (through ALSA, then PulseAudio), then plain ALSA; the driver calls
// `render` from its own thread, a period at a time, until it is deleted.
// Returns nullptr, quickly, when no sound device can be opened.
[[nodiscard]] fluid_audio_driver_t *openAudioDriver(const FluidSynthLibrary &fluidsynth, fluid_settings_t *settings,
                                      fluid_audio_func_t render, void *data);
