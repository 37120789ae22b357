// Which General MIDI soundfont the music is played with.
#pragma once

#include <QString>
#include <QStringList>

// The soundfonts the game looks for, best first: always explicit files, never the
// system's default soundfont, which may be a large compressed one that is slow to load.
// The device loads the first one FluidSynth accepts (FluidSynthDevice::loadSoundFont).
QStringList soundFontCandidates();
