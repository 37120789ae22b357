// Reads one built-in picture with the reader its suffix names.
#include "pictureformat.h"

#include <QFileInfo>
#include <QImageReader>

QImage decodePicture(const QString &path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
