// Ctrl+M, the music key, in every window of the game.
#pragma once

#include <functional>

class QObject;

// Turns Ctrl+M pressed in any window of the program (the main window, the congratulation, the
// name dialog, the score board, the about window, an open menu) into toggle(); the key goes no
// further. The key works for as long as `owner` lives. Other programs' keys never reach it.
void installMusicKey(QObject *owner, std::function<void()> toggle);
