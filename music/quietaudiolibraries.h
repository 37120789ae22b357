// Keeps FluidSynth, alsa-lib and GLib from writing to the terminal: the game reports no audio trouble.
#pragma once

struct FluidSynthLibrary;

// Safe to call any number of times, from any thread; the first call does the work.
void quietAudioLibraries(const FluidSynthLibrary &fluidsynth);
