// Tests of the built-in face names: one name per face, every name different.
#include "facenames.h"
#include "picturesets.h"

#include <QFile>
#include <QSet>
#include <QTest>

class TestFaceNames : public QObject
{
    Q_OBJECT
private slots:
    // Reads the bundled name list and requires LF-only lines, valid UTF-8, exactly one non-blank,
    // distinct line per face, each equal to faceName for that face.
    void everyFaceHasItsOwnName()
    {
        QFile file(QStringLiteral(":/text/facenames.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(bytes.endsWith('\n') && !bytes.contains('\r'), "lines end with LF alone");

        const QString text = QString::fromUtf8(bytes);
        // Bytes that are not valid UTF-8 are replaced on decoding, so re-encoding would no longer
        // match the file.
        QVERIFY2(text.toUtf8() == bytes, "the file is UTF-8");
        QStringList names = text.split(QLatin1Char('\n'));
        names.removeLast(); // after the last line's LF
        QCOMPARE(names.size(), FaceCount);
        QSet<QString> seen;
        for (int face = 0; face < names.size(); ++face) {
            const QString &name = names[face];
            QVERIFY2(!name.trimmed().isEmpty(), qPrintable(QStringLiteral("face %1 has no name").arg(face)));
            QVERIFY2(!seen.contains(name), qPrintable(QStringLiteral("face %1 repeats %2").arg(face).arg(name)));
            seen.insert(name);
            QCOMPARE(faceName(face), name); // as the game says it
        }
        // Indices just past either end of the face range give an empty name.
        QCOMPARE(faceName(FaceCount), QString());
        QCOMPARE(faceName(-1), QString());
    }
};

// Starts only a core application, since no widget is built.
QTEST_GUILESS_MAIN(TestFaceNames)
#include "tst_facenames.moc"
