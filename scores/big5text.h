// Big5 (code page 950) conversion of the score file's text.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// False when the Qt build has no Big5 converter (Qt without ICU).
bool big5Available();

// Decodes one line (without its line end). Invalid or cut-off byte sequences
// become U+FFFD, one character each, so they still count in the fixed columns.
QString decodeBig5Line(QByteArrayView line);

// Encodes text as Big5. Every character that Big5 cannot represent, and every
// carriage return or line feed (which would split a row), becomes one "?".
QByteArray encodeBig5(QStringView text);

// Whether Big5 stores the character: written as Big5 and read back, it is
// the same character.
bool big5CanStore(char32_t character);
