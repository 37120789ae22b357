// Tests of the built-in pictures: sizes, formats, distinctness, colours, transparency.
#include "cardslot.h"
#include "picturesets.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QTest>

namespace {

const QList<int> GifFaces = {5, 7, 12, 15, 16, 19, 25, 26, 27, 28, 36, 71};
const QList<int> TransparentFaces = {5, 27};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray formatOf(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

// Mean absolute difference per channel, 0..255.
double difference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

QColor meanColour(const QImage &image)
{
    qint64 r = 0, g = 0, b = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < rgb.height(); ++row) {
        for (int col = 0; col < rgb.width(); ++col) {
            const QRgb p = rgb.pixel(col, row);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
    }
    const qint64 n = qint64(rgb.width()) * rgb.height();
    return QColor(int(r / n), int(g / n), int(b / n));
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { sets = PictureSets::load(); }

    void everyPictureDecodesAtItsSize()
    {
        for (int f = 0; f < PictureSets::FaceCount; ++f)
            QCOMPARE(sets.Picture1[f].size(), QSize(65, 65));
        for (int e = 0; e < PictureSets::Picture2Count; ++e)
            QCOMPARE(sets.Picture2[e].size(), QSize(65, 65));
        QCOMPARE(formatOf(PictureSets::iconPath()), QByteArray("ico"));
        const QImage iconImage(PictureSets::iconPath());
        QCOMPARE(iconImage.size(), QSize(32, 32));
        QVERIFY(iconImage.hasAlphaChannel());
        QVERIFY(!sets.icon.isNull());
    }

    void facesUseTheirFormats()
    {
        bool baseline = false, progressive = false;
        for (int f = 0; f < PictureSets::FaceCount; ++f) {
            const QString path = PictureSets::facePath(f);
            const QByteArray bytes = bytesOf(path);
            if (GifFaces.contains(f)) {
                QCOMPARE(formatOf(path), QByteArray("gif"));
                QVERIFY(bytes.startsWith("GIF89a"));
                const int paletteSize = 2 << (quint8(bytes[10]) & 7);
                QVERIFY2(QList<int>({64, 128, 256}).contains(paletteSize), qPrintable(path));
            } else if (f == 4) {
                QCOMPARE(formatOf(path), QByteArray("bmp"));
                QImage bitmap(path);
                QCOMPARE(bitmap.format(), QImage::Format_Indexed8);
                QCOMPARE(quint8(bytes[28]), quint8(8)); // bits per pixel
                QCOMPARE(quint8(bytes[30]), quint8(0)); // uncompressed
            } else {
                QCOMPARE(formatOf(path), QByteArray("jpeg"));
                baseline |= bytes.contains("\xFF\xC0");
                progressive |= bytes.contains("\xFF\xC2");
            }
        }
        QVERIFY(baseline);
        QVERIFY(progressive);
        for (int e = 0; e < PictureSets::Picture2Count; ++e)
            QCOMPARE(formatOf(PictureSets::picture2Path(e)), QByteArray("jpeg"));
    }

    void facesDifferFromEachOther()
    {
        QList<QImage> faces;
        for (const QPixmap &face : sets.Picture1)
            faces << face.toImage();
        for (int a = 0; a < faces.size(); ++a) {
            for (int b = a + 1; b < faces.size(); ++b)
                QVERIFY2(difference(faces[a], faces[b]) > 8, qPrintable(QStringLiteral("faces %1 and %2").arg(a).arg(b)));
            for (int e = 0; e < PictureSets::Picture2Count; ++e)
                QVERIFY(difference(faces[a], sets.Picture2[e].toImage()) > 8);
        }
    }

    void backColours_data()
    {
        QTest::addColumn<int>("back");
        QTest::addColumn<QString>("family");
        QTest::newRow("0 green") << 0 << "green";
        QTest::newRow("1 red") << 1 << "red";
        QTest::newRow("2 purple") << 2 << "purple";
        QTest::newRow("3 blue") << 3 << "blue";
        QTest::newRow("4 yellow") << 4 << "yellow";
        QTest::newRow("5 dark violet") << 5 << "dark violet";
        QTest::newRow("6 bright green") << 6 << "bright green";
        QTest::newRow("7 dark red") << 7 << "dark red";
    }
    void backColours()
    {
        QFETCH(int, back);
        QFETCH(QString, family);
        const QColor c = meanColour(sets.Picture2[back].toImage());
        const int r = c.red(), g = c.green(), b = c.blue();
        const bool dark = c.value() < 150;
        bool fits = false;
        if (family == "green")
            fits = g > r + 30 && g > b + 30 && !(c.value() > 200);
        else if (family == "bright green")
            fits = g > r + 30 && g > b + 30 && c.value() > 180;
        else if (family == "red")
            fits = r > g + 60 && r > b + 60 && !dark;
        else if (family == "dark red")
            fits = r > g + 40 && r > b + 40 && dark;
        else if (family == "purple")
            fits = r > g + 30 && b > g + 30 && !dark;
        else if (family == "dark violet")
            fits = b > g + 20 && r > g && dark;
        else if (family == "blue")
            fits = b > r + 60 && b > g + 30;
        else if (family == "yellow")
            fits = r > b + 80 && g > b + 80;
        QVERIFY2(fits, qPrintable(QStringLiteral("mean colour %1").arg(c.name())));
    }

    void clearedPictureIsWhite()
    {
        const QColor c = meanColour(sets.Picture2[PictureSets::ClearedElement].toImage());
        QVERIFY(c.red() > 250 && c.green() > 250 && c.blue() > 250);
    }

    void transparentFacesShowTheSlotBackground()
    {
        for (int f : TransparentFaces) {
            QVERIFY(sets.Picture1[f].hasAlphaChannel());
            const QImage face = sets.Picture1[f].toImage();
            QCOMPARE(qAlpha(face.pixel(0, 0)), 0);

            CardSlot slot(0, nullptr);
            slot.setPicture(sets.Picture2[0]); // the previous picture must not show through
            slot.setPicture(sets.Picture1[f]);
            const QImage shown = slot.grab().toImage();
            const QColor background = slot.palette().color(QPalette::Button);
            QCOMPARE(QColor(shown.pixel(2, 2)), background);
            QCOMPARE(QColor(shown.pixel(66, 66)), background);
        }
    }

private:
    PictureSets sets;
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
