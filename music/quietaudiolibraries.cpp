// Keeps FluidSynth, alsa-lib and GLib from writing to the terminal: the game reports no audio trouble.
#include "quietaudiolibraries.h"

#include "fluidsynthlibrary.h"

#if DUOMORI_HAVE_GLIB
#include <glib.h>
#endif

#include <initializer_list>
#include <mutex>

namespace {

void ignoreFluidMessage(int, const char *, void *)
{
}

// alsa-lib prints its configuration and device errors itself, past FluidSynth's log.
void ignoreAlsaError(const char *, int, const char *, int, const char *, ...)
{
}

#if DUOMORI_HAVE_GLIB
// FluidSynth hands a soundfont it cannot read to libinstpatch, whose GLib
// assertions print "CRITICAL" lines; the game goes on without that font.
void ignoreGlibMessage(const gchar *, GLogLevelFlags, const gchar *, gpointer)
{
}
#endif

} // namespace

void quietAudioLibraries(const FluidSynthLibrary &fluidsynth)
{
    static std::once_flag once;
    std::call_once(once, [&fluidsynth] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluidsynth.fluid_set_log_function(level, ignoreFluidMessage, nullptr);
        if (fluidsynth.snd_lib_error_set_handler)
            fluidsynth.snd_lib_error_set_handler(ignoreAlsaError);
#if DUOMORI_HAVE_GLIB
        g_log_set_default_handler(ignoreGlibMessage, nullptr);
#endif
    });
}
