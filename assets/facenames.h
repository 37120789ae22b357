// The short Traditional Chinese name of each face, as a screen reader says it.
#pragma once

#include <QString>

// Face f's name ("小狗"), read once from the built-in list; empty for a face
// number outside 0..104 or when the list is missing from the program.
QString faceName(int face);
