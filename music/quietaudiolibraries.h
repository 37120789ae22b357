// Keeps FluidSynth and alsa-lib from writing to the terminal: the game reports no audio trouble.
#pragma once

// Safe to call any number of times, from any thread; the first call does the work.
void quietAudioLibraries();
