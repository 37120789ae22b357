// Gives the focus back to the main window when a secondary window the player was in closes.
#pragma once

class QWidget;

// When secondary is closed while it is the active window (its button, Esc or
// its close box), home becomes the active window again, and so its focus
// widget gets the focus back, whatever the window manager picks next.
void returnFocusOnClose(QWidget *secondary, QWidget *home);
