// The soundfont the game's own device picks on this machine, for tests that need a real one.
#pragma once

#include "fluidsynthdevice.h"
#include "soundfontchoice.h"

// The first of the game's candidates that FluidSynth loads, or "" when none is installed.
inline QString installedSoundFont()
{
    return FluidSynthDevice(FluidSynthDevice::Output::Manual, soundFontCandidates()).soundFontLoaded();
}
