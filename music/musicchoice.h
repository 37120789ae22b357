// The player's choice of music on or off (Ctrl+M), remembered for the user between runs.
#pragma once

// True unless the player has turned the music off; reading writes nothing.
bool rememberedMusicOn();
// Keeps the choice in the user's settings file, ~/.config/duomori/duomori.ini.
void rememberMusicOn(bool on);
