// Writing and reading whole files in tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// True when all of `bytes` went to the file at path (created or replaced).
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file's bytes, or "(unreadable)".
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}
