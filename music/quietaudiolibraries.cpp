// Keeps FluidSynth and alsa-lib from writing to the terminal: the game reports no audio trouble.
#include "quietaudiolibraries.h"

#include <fluidsynth.h>

#if DUOMORI_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <initializer_list>
#include <mutex>

namespace {

void ignoreFluidMessage(int, const char *, void *)
{
}

#if DUOMORI_HAVE_ALSA
// alsa-lib prints its configuration and device errors itself, past FluidSynth's log.
void ignoreAlsaError(const char *, int, const char *, int, const char *, ...)
{
}
#endif

} // namespace

void quietAudioLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, ignoreFluidMessage, nullptr);
#if DUOMORI_HAVE_ALSA
        snd_lib_error_set_handler(ignoreAlsaError);
#endif
    });
}
