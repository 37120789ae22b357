// What players type into the name dialog: plain names, Chinese, emoji, odd characters, far too long, or nothing.
#pragma once

#include <QString>

class Dice;

QString randomPlayerName(Dice &dice);
