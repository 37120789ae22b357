// A menu of the menu bar that gives the keyboard back as Esc closes it.
#pragma once

class QMenu;

// When Esc closes `menu` (opened by F10 or by a click on its title), the menu bar lets the
// keyboard go and the widget that had the focus before the menu opened has it again: one Esc and
// the board's arrows work, as with F10 on the GNOME desktop. Left to itself, Qt's menu bar would
// keep the keyboard on the menu's title after Esc, and under styles such as Fusion draw nothing
// to show it, so that the arrows and Space went to an invisible menu bar.
void returnFocusOnEscape(QMenu *menu);
