// The board as a screen reader sees it: a table "牌桌" of 5 rows by 8 columns, a cell per slot.
#pragma once

// Lets Qt's accessibility find the board's table interface; safe to call more
// than once, and to be called before anything asks for the board's interface.
void installBoardAccessibility();
