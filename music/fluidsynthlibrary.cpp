// FluidSynth's functions, loaded from its shared library when the first synthesiser is built.
#include "fluidsynthlibrary.h"

#include <QLibrary>

namespace {

// Every function the game calls must be there, or none is used.
template<typename Function>
bool resolve(QLibrary &library, Function &function, const char *name)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

#define DUOMORI_RESOLVE(name) resolve(library, api.name, #name)

bool load(FluidSynthLibrary &api)
{
    // The library the program was built against (its soname, such as libfluidsynth.so.3).
    QLibrary library(QStringLiteral(DUOMORI_FLUIDSYNTH_SONAME));
    if (!library.load())
        return false;
    const bool complete = DUOMORI_RESOLVE(new_fluid_settings) && DUOMORI_RESOLVE(delete_fluid_settings)
        && DUOMORI_RESOLVE(fluid_settings_setint) && DUOMORI_RESOLVE(fluid_settings_setnum)
        && DUOMORI_RESOLVE(fluid_settings_setstr) && DUOMORI_RESOLVE(new_fluid_synth)
        && DUOMORI_RESOLVE(delete_fluid_synth) && DUOMORI_RESOLVE(fluid_synth_sfload)
        && DUOMORI_RESOLVE(fluid_synth_sfunload) && DUOMORI_RESOLVE(fluid_synth_reverb_on)
        && DUOMORI_RESOLVE(fluid_synth_chorus_on) && DUOMORI_RESOLVE(fluid_synth_system_reset)
        && DUOMORI_RESOLVE(fluid_synth_write_float) && DUOMORI_RESOLVE(fluid_synth_process)
        && DUOMORI_RESOLVE(new_fluid_audio_driver2) && DUOMORI_RESOLVE(delete_fluid_audio_driver)
        && DUOMORI_RESOLVE(new_fluid_player) && DUOMORI_RESOLVE(delete_fluid_player)
        && DUOMORI_RESOLVE(fluid_player_add_mem) && DUOMORI_RESOLVE(fluid_player_play)
        && DUOMORI_RESOLVE(fluid_player_get_status) && DUOMORI_RESOLVE(fluid_player_get_total_ticks)
        && DUOMORI_RESOLVE(fluid_player_get_current_tick) && DUOMORI_RESOLVE(fluid_set_log_function);
    if (!complete)
        return false;  // the library stays loaded; nothing calls into it
    // Looked up through FluidSynth's own dependencies: present only when it plays through alsa-lib.
    DUOMORI_RESOLVE(snd_lib_error_set_handler);
    return true;
}

#undef DUOMORI_RESOLVE

} // namespace

const FluidSynthLibrary *FluidSynthLibrary::get()
{
    // Loaded once and never unloaded: the audio driver's thread runs its code until the end.
    static const FluidSynthLibrary *const loaded = [] {
        static FluidSynthLibrary api;
        return load(api) ? &api : nullptr;
    }();
    return loaded;
}
