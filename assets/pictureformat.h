// Reads one built-in picture with the reader its suffix names.
#pragma once

#include <QImage>
#include <QString>

// Each picture is read by the reader its suffix names, alone: left to guess,
// Qt would load every image plugin it has (and their libraries), which slows
// the start. A BMP or a PNG, built into Qt itself, would make it try every
// plugin first.
QImage decodePicture(const QString &path);
