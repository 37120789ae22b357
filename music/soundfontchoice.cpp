// Which General MIDI soundfont the music is played with.
#include "soundfontchoice.h"

QStringList soundFontCandidates()
{
    return {
        QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
        QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
    };
}
