// The player's choice of music on or off (Ctrl+M), remembered for the user between runs.
#include "musicchoice.h"

#include <QSettings>

namespace {

const QString MusicKey = QStringLiteral("music");

// Named in full, so that no application organisation name is needed: one would move the
// per-user data folder where an installed game keeps its scores.
QSettings userSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("duomori"), QStringLiteral("duomori"));
}

} // namespace

bool rememberedMusicOn()
{
    return userSettings().value(MusicKey, true).toBool();
}

void rememberMusicOn(bool on)
{
    userSettings().setValue(MusicKey, on);
}
