// FluidSynth's functions, loaded from its shared library when the first synthesiser is built.
#pragma once

#include <fluidsynth.h>

// FluidSynth brings some twenty libraries of its own (sound servers, codecs, SDL...). Linked into
// the program they would all be loaded and bound before its window could appear; loaded here,
// they are loaded on the thread that builds the synthesiser, after the window is up: 4-5 ms less
// before main (bench/README.md, "Where the start-up time goes", step 5).
struct FluidSynthLibrary
{
    // The loaded library, or null when it cannot be loaded (the game then plays without music).
    // Loads it on the first call; safe from any thread.
    [[nodiscard]] static const FluidSynthLibrary *get();

    decltype(&::new_fluid_settings) new_fluid_settings = nullptr;
    decltype(&::delete_fluid_settings) delete_fluid_settings = nullptr;
    decltype(&::fluid_settings_setint) fluid_settings_setint = nullptr;
    decltype(&::fluid_settings_setnum) fluid_settings_setnum = nullptr;
    decltype(&::fluid_settings_setstr) fluid_settings_setstr = nullptr;
    decltype(&::new_fluid_synth) new_fluid_synth = nullptr;
    decltype(&::delete_fluid_synth) delete_fluid_synth = nullptr;
    decltype(&::fluid_synth_sfload) fluid_synth_sfload = nullptr;
    decltype(&::fluid_synth_sfunload) fluid_synth_sfunload = nullptr;
    decltype(&::fluid_synth_reverb_on) fluid_synth_reverb_on = nullptr;
    decltype(&::fluid_synth_chorus_on) fluid_synth_chorus_on = nullptr;
    decltype(&::fluid_synth_system_reset) fluid_synth_system_reset = nullptr;
    decltype(&::fluid_synth_write_float) fluid_synth_write_float = nullptr;
    decltype(&::fluid_synth_process) fluid_synth_process = nullptr;
    decltype(&::new_fluid_audio_driver2) new_fluid_audio_driver2 = nullptr;
    decltype(&::delete_fluid_audio_driver) delete_fluid_audio_driver = nullptr;
    decltype(&::new_fluid_player) new_fluid_player = nullptr;
    decltype(&::delete_fluid_player) delete_fluid_player = nullptr;
    decltype(&::fluid_player_add_mem) fluid_player_add_mem = nullptr;
    decltype(&::fluid_player_play) fluid_player_play = nullptr;
    decltype(&::fluid_player_get_status) fluid_player_get_status = nullptr;
    decltype(&::fluid_player_get_total_ticks) fluid_player_get_total_ticks = nullptr;
    decltype(&::fluid_player_get_current_tick) fluid_player_get_current_tick = nullptr;
    decltype(&::fluid_set_log_function) fluid_set_log_function = nullptr;

    // alsa-lib's error handler setter, when FluidSynth uses alsa-lib; else null.
    using AlsaErrorHandler = void (*)(const char *file, int line, const char *function, int err,
                                      const char *fmt, ...);
    int (*snd_lib_error_set_handler)(AlsaErrorHandler handler) = nullptr;
};
