// Tests of the built-in pictures: sizes, formats, distinctness, fidelity, colours, transparency, the 2x set.
#include "cardslot.h"
#include "doublesizeset.h"
#include "pictureformat.h"
#include "picturemeasures.h"
#include "picturesets.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QImageReader>
#include <QTest>

using namespace PictureMeasures;

namespace {

// The faces stored as GIF; face 4 must be a BMP and every other face a JPEG.
const QList<int> GifFaces = {5, 7, 12, 15, 16, 19, 25, 26, 27, 28, 36, 71};
// The only faces with clear pixels; their 130 × 130 files are likewise the only ones with alpha.
const QList<int> TransparentFaces = {5, 27};

// Faces closer than this look alike at a glance: two yellow faces under
// different headgear (a vampire's collar, an angel's halo) measured 0.78, a
// sheep and a white shell 0.80; the closest pair now, an elephant and a sheep,
// measures 0.86.
constexpr double MinFaceDistance = 0.82;
// Every face stays this close to its lossless render over the slot grey...
constexpr double MinPsnr = 34;
// ...and no small feature changes colour: no 3 x 3 patch moves further than this.
constexpr double MaxFeatureError = 16;

// The lossless renders and the figures' coverage lie in sheets of 15 faces a row.
QImage referenceFace(const QImage &sheet, int face)
{
    // Face 17, for example, lies in column 2 and row 1, at (130, 65).
    constexpr int Columns = 15, Size = 65;
    return sheet.copy(face % Columns * Size, face / Columns * Size, Size, Size);
}

// The largest difference in one channel between the means of the 5 x 5 cells
// of two 65 x 65 pictures: the design seen at a glance.
double largestCellDifference(const QImage &a, const QImage &b)
{
    // 65 / 5 = 13 cells a side. Signed differences are summed before the absolute value is taken,
    // so noise that alternates within a cell cancels out and only a shift of the cell's mean
    // counts.
    constexpr int Cell = 5;
    double worst = 0;
    for (int cy = 0; cy < 65; cy += Cell) {
        for (int cx = 0; cx < 65; cx += Cell) {
            double sum[3] = {0, 0, 0};
            for (int y = cy; y < cy + Cell; ++y) {
                for (int x = cx; x < cx + Cell; ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    sum[0] += qRed(p) - qRed(q);
                    sum[1] += qGreen(p) - qGreen(q);
                    sum[2] += qBlue(p) - qBlue(q);
                }
            }
            for (double channelSum : sum)
                worst = std::max(worst, std::abs(channelSum) / (Cell * Cell));
        }
    }
    return worst;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // Empty when the file cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray formatOf(const QString &path)
{
    QImageReader reader(path);
    // The format is judged from the bytes, not the suffix, so a misnamed file reports what it
    // really holds.
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

// Mean absolute difference per channel, 0..255.
double difference(const QImage &a, const QImage &b)
{
    // Both images are taken as RGB32, so the same channel reads apply whatever their stored
    // formats.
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
    // 64-bit sums and count; the integer division below truncates each mean.
    const qint64 n = qint64(rgb.width()) * rgb.height();
    return QColor(int(r / n), int(g / n), int(b / n));
}

// The eight card backs and the cleared picture.
QList<CardPicture> backsAndCleared()
{
    QList<CardPicture> pictures;
    for (int b = 0; b < BackCount; ++b)
        pictures << CardPicture::back(b);
    // The cleared picture comes last, after backs 0 to BackCount - 1.
    return pictures << CardPicture::cleared();
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Loaded once here, then shared by every test below.
        sets = PictureSets::load();
        QVERIFY2(DoubleSizeSet::isAvailable(), "the 130 x 130 set's file is not beside the test");
    }

    void everyPictureDecodesAtItsSize()
    {
        for (int f = 0; f < FaceCount; ++f)
            QCOMPARE(sets.faces[f].size(), QSize(65, 65));
        for (CardPicture picture : backsAndCleared())
            QCOMPARE(sets.picture(picture).size(), QSize(65, 65));
        // The icon must decode as ICO from its content, be 32 × 32 and keep an alpha channel.
        QCOMPARE(formatOf(PictureSets::iconPath()), QByteArray("ico"));
        const QImage iconImage(PictureSets::iconPath());
        QCOMPARE(iconImage.size(), QSize(32, 32));
        QVERIFY(iconImage.hasAlphaChannel());
        QVERIFY(!sets.icon.isNull());
    }

    void facesUseTheirFormats()
    {
        bool baseline = false, progressive = false;
        for (int f = 0; f < FaceCount; ++f) {
            const QString path = PictureSets::path(CardPicture::face(f));
            const QByteArray bytes = bytesOf(path);
            if (GifFaces.contains(f)) {
                QCOMPARE(formatOf(path), QByteArray("gif"));
                QVERIFY(bytes.startsWith("GIF89a"));
                // In GIF, the low three bits n of byte 10 size the global colour table at 2^(n+1)
                // entries, which is 2 << n; n = 5 gives 64.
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
                // The SOF0 (baseline) and SOF2 (progressive) JPEG markers; the set must hold at
                // least one JPEG of each kind, checked below.
                baseline |= bytes.contains("\xFF\xC0");
                progressive |= bytes.contains("\xFF\xC2");
            }
        }
        QVERIFY(baseline);
        QVERIFY(progressive);
        for (CardPicture picture : backsAndCleared())
            QCOMPARE(formatOf(PictureSets::path(picture)), QByteArray("jpeg"));
    }

    // Every pair of faces, and each face against every back and the cleared picture, must differ
    // by more than 8 of 255 on average per channel.
    void facesDifferFromEachOther()
    {
        QList<QImage> faces;
        for (const QPixmap &face : sets.faces)
            faces << face.toImage();
        for (int a = 0; a < faces.size(); ++a) {
            for (int b = a + 1; b < faces.size(); ++b)
                QVERIFY2(difference(faces[a], faces[b]) > 8, qPrintable(QStringLiteral("faces %1 and %2").arg(a).arg(b)));
            for (CardPicture picture : backsAndCleared())
                QVERIFY(difference(faces[a], sets.picture(picture).toImage()) > 8);
        }
    }

    void backColours_data()
    {
        // The rows name a back by index and a colour family; backsShowTheirTexture reuses them.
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
        const QColor c = meanColour(sets.backs[back].toImage());
        const int r = c.red(), g = c.green(), b = c.blue();
        // QColor's value is the largest of r, g and b; below 150 the mean counts as dark.
        const bool dark = c.value() < 150;
        bool fits = false;
        // Each family has its own test. A mean of (200, 60, 50), for example, fits red: 200
        // exceeds both 60 + 60 and 50 + 60, and its value of 200 is not dark.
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
        const QColor c = meanColour(sets.cleared.toImage());
        QVERIFY(c.red() > 250 && c.green() > 250 && c.blue() > 250);
    }

    // Faces 5 and 27 are designed pictures with a tile and rim and clear corners:
    // on any slot background the corners show the slot, nothing of the
    // previous picture, and the tile reads the same with no fringe.
    void transparentFacesShowTheSlotBackground_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<QColor>("slotBackground"); // invalid: the palette's own
        for (int f : TransparentFaces) {
            // An invalid colour leaves the slot's palette as it is.
            QTest::addRow("face %d, usual slot", f) << f << QColor();
            QTest::addRow("face %d, light slot", f) << f << QColor(250, 250, 250);
            QTest::addRow("face %d, dark slot", f) << f << QColor(42, 42, 46);
        }
    }
    void transparentFacesShowTheSlotBackground()
    {
        QFETCH(int, face);
        QFETCH(QColor, slotBackground);
        QVERIFY(sets.faces[face].hasAlphaChannel());
        const QImage picture = sets.faces[face].toImage().convertToFormat(QImage::Format_ARGB32);
        // The top-left pixel of the picture must be fully clear.
        QCOMPARE(qAlpha(picture.pixel(0, 0)), 0);

        CardSlot slot(0, sets, nullptr);
        if (slotBackground.isValid()) {
            QPalette palette = slot.palette();
            // The slot's background is read from the Button role, as the background line below
            // shows.
            palette.setColor(QPalette::Button, slotBackground);
            slot.setPalette(palette);
        }
        slot.setPicture(CardPicture::back(0)); // the previous picture must not show through
        slot.setPicture(CardPicture::face(face));
        // Renders the slot widget as it would paint on screen.
        const QImage shown = slot.grab().toImage();
        const QColor background = slot.palette().color(QPalette::Button);
        // Points near the top-left and the bottom-right must show the slot's own background.
        QCOMPARE(QColor(shown.pixel(2, 2)), background);
        QCOMPARE(QColor(shown.pixel(66, 66)), background);

        int opaque = 0;
        QSet<QRgb> edgeColours;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                // QColor(QRgb) ignores the alpha byte, so every pixel that is not clear is
                // expected exactly as stored, with none of the background mixed in.
                const QColor expected = qAlpha(p) == 0 ? background : QColor(p).toRgb();
                QCOMPARE(QColor(shown.pixel(CardSlot::Border + x, CardSlot::Border + y)), expected);
                if (qAlpha(p) == 0)
                    continue;
                ++opaque;
                // Border pixels are tested before any neighbour is read, so the neighbour reads
                // never leave the image.
                const bool edge = x == 0 || y == 0 || x == picture.width() - 1 || y == picture.height() - 1
                                  || qAlpha(picture.pixel(x - 1, y)) == 0 || qAlpha(picture.pixel(x + 1, y)) == 0
                                  || qAlpha(picture.pixel(x, y - 1)) == 0 || qAlpha(picture.pixel(x, y + 1)) == 0;
                if (edge)
                    edgeColours.insert(p | 0xFF000000);
            }
        }
        // A tile, not a cut-out figure: only the rounded corners are clear...
        QVERIFY2(opaque > 0.95 * picture.width() * picture.height(), qPrintable(QString::number(opaque)));
        // ...and its outline is one rim colour, not a blend made for one background.
        QCOMPARE(edgeColours.size(), 1);
    }

    // Computes every face's signature over the slot grey, using its figure mask from the reference
    // sheet, and keeps the closest pair so a failure names it.
    void facesLookDistinct()
    {
        const QImage masks(QStringLiteral(":/reference/figures.png"));
        QVERIFY(!masks.isNull());
        QList<Signature> signatures;
        for (int f = 0; f < FaceCount; ++f)
            signatures << signature(shown(sets.faces[f].toImage()), referenceFace(masks, f));
        double closest = INFINITY;
        QString pair;
        for (int a = 0; a < signatures.size(); ++a) {
            for (int b = a + 1; b < signatures.size(); ++b) {
                const double d = distance(signatures[a], signatures[b]);
                if (d < closest) {
                    closest = d;
                    pair = QStringLiteral("faces %1 and %2 measure %3").arg(a).arg(b).arg(d, 0, 'f', 2);
                }
            }
        }
        QVERIFY2(closest >= MinFaceDistance, qPrintable(pair));
    }

    // Each face over the slot grey is measured against its lossless render for PSNR and for the
    // largest patch change.
    void facesKeepTheirColours()
    {
        const QImage lossless(QStringLiteral(":/reference/faces-lossless.png"));
        QVERIFY(!lossless.isNull());
        for (int f = 0; f < FaceCount; ++f) {
            const QImage face = shown(sets.faces[f].toImage());
            const QImage reference = referenceFace(lossless, f);
            const double db = psnr(face, reference), change = featureError(face, reference);
            QVERIFY2(db >= MinPsnr, qPrintable(QStringLiteral("face %1: %2 dB").arg(f).arg(db, 0, 'f', 1)));
            QVERIFY2(change <= MaxFeatureError,
                     qPrintable(QStringLiteral("face %1: a patch changes by %2").arg(f).arg(change, 0, 'f', 1)));
        }
    }

    // Every back carries a fine texture a player can see at 1:1.
    void backsShowTheirTexture_data() { backColours_data(); }
    // Texture as the mean absolute grey deviation of every pixel from the grey of the mean colour.
    void backsShowTheirTexture()
    {
        QFETCH(int, back);
        const QImage image = sets.backs[back].toImage();
        const int mean = qGray(meanColour(image).rgb());
        double spread = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                spread += std::abs(qGray(image.pixel(x, y)) - mean);
        spread /= image.width() * image.height();
        QVERIFY2(spread >= 8, qPrintable(QStringLiteral("mean deviation %1").arg(spread, 0, 'f', 1)));
    }

    // The 130 x 130 set is the same design: seen at a glance, halved, each
    // picture matches its 65 x 65 one, and the rim is the same colour.
    void doubleSizePicturesMatchTheirOriginals()
    {
        // Faces are matched against their lossless renders, while backs and the cleared picture
        // are matched against the 65 × 65 set.
        const QImage lossless(QStringLiteral(":/reference/faces-lossless.png"));
        QList<QPair<CardPicture, QImage>> pictures;
        for (int f = 0; f < FaceCount; ++f)
            pictures << qMakePair(CardPicture::face(f), referenceFace(lossless, f));
        for (CardPicture picture : backsAndCleared())
            pictures << qMakePair(picture, sets.picture(picture).toImage());

        for (const auto &[id, original] : pictures) {
            const QString path = DoubleSizeSet::path(id);
            const QString name = QFileInfo(path).baseName();
            QCOMPARE(formatOf(path), QByteArray("png"));
            const QImage big(path);
            QCOMPARE(big.size(), QSize(130, 130));
            QCOMPARE(big.hasAlphaChannel(), name == "face005" || name == "face027");
            // Smoothly halved to 65 × 65 and flattened over the slot grey, just like the picture
            // it is compared with.
            const QImage halved = shown(big.scaled(65, 65, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            const QImage small = shown(original);
            QVERIFY2(largestCellDifference(halved, small) <= 40, qPrintable(name));
            if (name.startsWith("face")) {
                // Rim samples at the top centre, (32, 0) and (65, 0) at the two sizes; the three
                // channel gaps together may total at most 6.
                const QColor rim = small.pixelColor(32, 0), bigRim = shown(big).pixelColor(65, 0);
                QVERIFY2(std::abs(rim.red() - bigRim.red()) + std::abs(rim.green() - bigRim.green())
                             + std::abs(rim.blue() - bigRim.blue()) <= 6, qPrintable(name));
            }
        }
    }

    // Faces decoded ahead, the preview's first, each handed out as its own picture, taken in any
    // order (repeated faces and faces out of range in the list are passed over).
    void doubleSizeFacesDecodedAheadInAnyOrder()
    {
        DoubleSizeSet set;
        set.startDecodingFaces({7, 3, 7, -1, FaceCount, 104});
        // Asks for faces out of the decode order, faces never listed (0 and 50) and a repeat, each
        // of which must equal a direct decode of its file.
        for (int face : {3, 104, 0, 7, 50, 3})
            QCOMPARE(set.image(CardPicture::face(face)), decodePicture(DoubleSizeSet::path(CardPicture::face(face))));
    }

    void picturesForOtherRatios_data()
    {
        // Each row gives a screen ratio, the device size of a slot at that ratio, and which set
        // the pixmap is built from: the 130 set for every row but 0.75.
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("deviceSize");
        QTest::addColumn<int>("sourceSize"); // the set it is made from
        QTest::newRow("200 %: the 130 set itself") << 2.0 << QSize(130, 130) << 130;
        QTest::newRow("150 %: the 130 set scaled down") << 1.5 << QSize(98, 97) << 130;
        QTest::newRow("125 %: the 130 set scaled down") << 1.25 << QSize(81, 82) << 130;
        QTest::newRow("300 %: the 130 set scaled up") << 3.0 << QSize(195, 195) << 130;
        QTest::newRow("75 %: the 65 set scaled down") << 0.75 << QSize(49, 49) << 65;
    }
    void picturesForOtherRatios()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, deviceSize);
        QFETCH(int, sourceSize);
        // A fresh on-demand set, so each row starts with nothing built for other sizes.
        PictureSets pictures = PictureSets::loadOnDemand();
        for (CardPicture id : {CardPicture::face(5), CardPicture::face(60), CardPicture::back(3),
                               CardPicture::cleared()}) {
            const QPixmap made = pictures.forDevice(id, deviceSize, ratio);
            QCOMPARE(made.size(), deviceSize);
            QCOMPARE(made.devicePixelRatioF(), ratio);
            QImage source = sourceSize == 130 ? decodePicture(DoubleSizeSet::path(id)) : pictures.picture(id).toImage();
            QCOMPARE(source.size(), QSize(sourceSize, sourceSize));
            // Scaled only when sizes differ, so at 2.0 the 130 source is compared as it is.
            if (source.size() != deviceSize)
                source = source.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QImage pixels = made.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // Reset to ratio 1 to match the source image, which has the default ratio, so only the
            // pixels are compared.
            pixels.setDevicePixelRatio(1);
            QCOMPARE(pixels, source.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            // Made once: the next paint at that size gets the same pixmap.
            QCOMPARE(pictures.forDevice(id, deviceSize, ratio).cacheKey(), made.cacheKey());
        }
    }

    // At ratio 1 and 65 × 65 the call must return the 65 set's own pixmap, which the matching
    // cache keys show.
    void ratioOneShowsThe65Set()
    {
        for (CardPicture id : {CardPicture::face(4), CardPicture::back(0)})
            QCOMPARE(sets.forDevice(id, QSize(65, 65), 1).cacheKey(), sets.picture(id).cacheKey());
    }

    void neighbouringSizesAreKeptApart()
    {
        // At 125 % slots of 81 and 82 device pixels alternate: each keeps its own.
        PictureSets pictures = PictureSets::loadOnDemand();
        const CardPicture face = CardPicture::face(10);
        const QPixmap small = pictures.forDevice(face, QSize(81, 81), 1.25);
        const QPixmap large = pictures.forDevice(face, QSize(82, 82), 1.25);
        QCOMPARE(pictures.forDevice(face, QSize(81, 81), 1.25).cacheKey(), small.cacheKey());
        QCOMPARE(pictures.forDevice(face, QSize(82, 82), 1.25).cacheKey(), large.cacheKey());
        // On a screen of another ratio the same device size carries that ratio.
        QVERIFY(qAbs(pictures.forDevice(face, QSize(82, 82), 1.26).devicePixelRatioF() - 1.26) < 1e-4);
    }

private:
    // Filled in initTestCase and read by the tests that do not load their own set.
    PictureSets sets;
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
