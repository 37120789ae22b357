// Which General MIDI soundfont the music is played with.
#include "soundfontchoice.h"

#include <QFileInfo>

QStringList soundFontCandidates()
{
    return {
        QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2"),
        QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"),
    };
}

QString chooseSoundFont(const QStringList &candidates)
{
    for (const QString &path : candidates) {
        const QFileInfo file(path);
        if (file.isFile() && file.isReadable())
            return path;
    }
    return {};
}
