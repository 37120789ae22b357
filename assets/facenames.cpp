// The short Traditional Chinese name of each face, as a screen reader says it.
#include "facenames.h"

#include <QFile>
#include <QStringList>

namespace {

// One name a line, line f naming face f, in UTF-8.
QStringList readFaceNames()
{
    QFile file(QStringLiteral(":/text/facenames.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString &name : names)
        name = name.trimmed();
    return names;
}

} // namespace

QString faceName(int face)
{
    // Read when a screen reader first asks, not at start-up.
    static const QStringList names = readFaceNames();
    return names.value(face);
}
