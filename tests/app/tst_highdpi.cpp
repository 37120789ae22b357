// Tests of the board on screens of any device pixel ratio: run at QT_SCALE_FACTOR 1, 1.25, 1.5 and 2.
#include "aboutwindow.h"
#include "big5text.h"
#include "doublesizeset.h"
#include "pictureformat.h"
#include "scoreboard.h"
#include "screenplacement.h"
#include "windowfixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>

namespace {

// The ratio this run was started with.
qreal startRatio()
{
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
}

// Where slot s's 65 × 65 picture area lies in the window's device pixels: the
// pixels whose centres fall inside it.
QRect deviceArea(const MainWindow &window, int s, qreal ratio)
{
    const CardSlot *slot = slotOf(window, s);
    const QPointF corner = slot->mapTo(&window, slot->contentsRect().topLeft());
    const QPoint topLeft(qRound(corner.x() * ratio), qRound(corner.y() * ratio));
    const QPoint end(qRound((corner.x() + 65) * ratio), qRound((corner.y() + 65) * ratio));
    return QRect(topLeft, end - QPoint(1, 1));
}

// Pixels alone, for comparing what was painted with a picture.
QImage rgb(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

// A shown window after the preview, with a pair cleared and a face up: slots
// 0 and 20 cleared, slot 1 face 1 up, the rest back 0.
std::unique_ptr<MainWindow> boardWithEveryKind(TestWorld &world)
{
    auto window = world.start();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    finishPreview(*window);
    window->session().Card_Click(0);
    window->session().Card_Click(20);
    window->session().Card_Click(1);
    return window;
}

// Why a text does not fit the space it has on a widget at this ratio, or nothing when it fits:
// its advance must lie within the space's width and its ink within its height. Text is laid
// out with the metrics of the ratio it is drawn at, which differ a little from ratio 1's.
QString overflow(const QWidget &widget, const QString &text, const QSizeF &space)
{
    const QFontMetricsF metrics(widget.font(), &widget);
    const qreal width = metrics.horizontalAdvance(text);
    const qreal inkHeight = metrics.tightBoundingRect(text).height();
    if (width <= space.width() && inkHeight <= space.height())
        return {};
    return QStringLiteral("\"%1\" in %2 needs %3 x %4, has %5 x %6")
        .arg(text, widget.objectName().isEmpty() ? QLatin1String(widget.metaObject()->className()) : widget.objectName())
        .arg(width).arg(inkHeight).arg(space.width()).arg(space.height());
}

// A label's trailing spaces (the score board's padding) are no ink: a value too wide with them
// starts at the label's left edge, so only the padding runs out of sight.
QString overflow(const QLabel &label)
{
    QString text = label.text();
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return overflow(label, text, label.contentsRect().size());
}

QString overflow(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    return overflow(button, button.text(), button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).size());
}

// A line edit keeps a margin of 2 pixels on each side of its text inside the frame.
QString overflow(const QLineEdit &edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    return overflow(edit, edit.text(), contents.adjusted(2, 0, -2, 0).size());
}

// Every label, button and line edit of a window whose text does not fit.
QStringList overflows(const QWidget &window)
{
    QStringList found;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            found << overflow(*label);
    }
    for (const QPushButton *button : window.findChildren<QPushButton *>())
        found << overflow(*button);
    for (const QLineEdit *edit : window.findChildren<QLineEdit *>())
        found << overflow(*edit);
    found.removeAll(QString());
    return found;
}

} // namespace

class TestHighDpi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Guards the rest: the ratio under test really reaches the window.
        TestWorld world;
        auto window = world.start();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->devicePixelRatioF(), startRatio());
    }

    // A screen of ratio 1 shows every kind of picture without the 130 × 130 set ever being
    // registered, let alone read; other ratios draw from it.
    void doubleSizeSetOnlyWhereTheRatioNeedsIt()
    {
        TestWorld world;
        auto window = boardWithEveryKind(world);
        QVERIFY(window);
        window->grab();
        QTest::qWait(200);  // past the first paint, when the faces start decoding
        QCOMPARE(QFileInfo::exists(QStringLiteral(":/pictures-2x/face001.png")), startRatio() != 1);
    }

    void everySlotShowsAPixmapOfItsDeviceArea()
    {
        TestWorld world;
        auto window = boardWithEveryKind(world);
        QVERIFY(window);
        window->grab(); // paints every slot
        const qreal ratio = startRatio();
        for (int s = 0; s < SlotCount; ++s) {
            const CardSlot *slot = slotOf(*window, s);
            const QPixmap &shown = slot->shownPixmap();
            QCOMPARE(shown.size(), deviceArea(*window, s, ratio).size());
            QCOMPARE(shown.devicePixelRatioF(), ratio);
            if (ratio == 1)
                QCOMPARE(shown.cacheKey(), slot->picture().cacheKey()); // the 65 × 65 picture itself
        }

        // Painting again draws the same pixmaps: nothing is made per paint.
        QList<qint64> keys;
        for (int s = 0; s < SlotCount; ++s)
            keys << slotOf(*window, s)->shownPixmap().cacheKey();
        window->grab();
        for (int s = 0; s < SlotCount; ++s)
            QCOMPARE(slotOf(*window, s)->shownPixmap().cacheKey(), keys[s]);
    }

    void picturesArePaintedPixelForPixelInsideTheirArea()
    {
        TestWorld world;
        auto window = boardWithEveryKind(world);
        QVERIFY(window);
        const qreal ratio = startRatio();
        const QImage before = rgb(window->grab().toImage());
        for (int s = 0; s < SlotCount; ++s) { // slot 0 cleared, 1 a face, 2 a back...
            const QRect area = deviceArea(*window, s, ratio);
            QCOMPARE(before.copy(area), rgb(slotOf(*window, s)->shownPixmap().toImage()));
        }
        if (ratio == 2) // the 130 × 130 picture itself, not a stretched 65 × 65 one
            QCOMPARE(before.copy(deviceArea(*window, 1, ratio)), rgb(decodePicture(DoubleSizeSet::path(CardPicture::face(1)))));

        // Another picture in slot 2 changes its area and nothing around it.
        slotOf(*window, 2)->setPicture(CardPicture::cleared());
        const QImage after = rgb(window->grab().toImage());
        const QRect area = deviceArea(*window, 2, ratio);
        const QRect around = area.adjusted(-3, -3, 3, 3);
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                const bool inside = area.contains(x, y);
                const bool changed = before.pixel(x, y) != after.pixel(x, y);
                QVERIFY2(inside == changed, qPrintable(QStringLiteral("device pixel (%1, %2)").arg(x).arg(y)));
            }
        }
    }

    void paintingOnAnotherRatioRemakesThePictures_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("a screen at 100 %") << 1.0;
        QTest::newRow("a screen at 125 %") << 1.25;
        QTest::newRow("a screen at 200 %") << 2.0;
        QTest::newRow("a screen at 300 %") << 3.0;
    }
    void paintingOnAnotherRatioRemakesThePictures()
    {
        // What a move to another screen looks like to the slots: the next
        // paint goes to a device of another ratio.
        QFETCH(qreal, ratio);
        TestWorld world;
        auto window = boardWithEveryKind(world);
        QVERIFY(window);
        QPixmap screen(window->size() * ratio);
        screen.setDevicePixelRatio(ratio);
        window->render(&screen);
        const QImage shownThere = rgb(screen.toImage());
        for (int s = 0; s < SlotCount; ++s) {
            const QPixmap &shown = slotOf(*window, s)->shownPixmap();
            const QRect area = deviceArea(*window, s, ratio);
            QCOMPARE(shown.size(), area.size());
            QCOMPARE(shown.devicePixelRatioF(), ratio);
            QCOMPARE(shownThere.copy(area), rgb(shown.toImage()));
        }

        // Back on the window's own screen, its own pictures again.
        window->grab();
        const QPixmap &back = slotOf(*window, 1)->shownPixmap();
        QCOMPARE(back.size(), deviceArea(*window, 1, startRatio()).size());
        QCOMPARE(back.devicePixelRatioF(), startRatio());
    }

    // The larger sizes come once the window has painted, and the dialogs get them too.
    // The offscreen screen is 800 x 600 device pixels: at 100 % and 125 % the window fits and is
    // centred; at 150 % and 200 % it does not, and its frame's top left lies on the screen.
    void windowPlacedOnItsScreen()
    {
        TestWorld world;
        auto window = world.start();
        centreOnScreen(*window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect available = window->screen()->availableGeometry();
        const bool fits = window->width() <= available.width() && window->height() <= available.height();
        QCOMPARE(fits, startRatio() <= 1.25);
        if (fits)
            QCOMPARE(window->geometry(), QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), available));
        else
            QVERIFY2(available.contains(window->frameGeometry().topLeft()), "the title bar is off the screen");
    }

    void overflowPlaces_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("place"); // (-1, -1): it fits, centred as before
        const QRect available(0, 24, 1280, 1000);
        QTest::newRow("fits") << QSize(583, 430) << QPoint(-1, -1);
        QTest::newRow("exactly fits") << QSize(1280, 1000) << QPoint(-1, -1);
        QTest::newRow("too tall: centred across, at the top") << QSize(580, 1296) << QPoint(350, 24);
        QTest::newRow("too wide: at the left, centred down") << QSize(1749, 400) << QPoint(0, 324);
        QTest::newRow("too large both ways: top left") << QSize(1749, 1296) << QPoint(0, 24);
    }
    void overflowPlaces()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, place);
        const std::optional<QPoint> corner = overflowPlace(size, QRect(0, 24, 1280, 1000));
        QCOMPARE(corner.value_or(QPoint(-1, -1)), place);
    }

    void windowIconOffersLargerSizesAboveRatioOne()
    {
        TestWorld world;
        auto window = world.start();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto offersEverySize = [&] {
            for (const QIcon &icon : {window->windowIcon(), QApplication::windowIcon()}) {
                for (int size : {32, 48, 64, 128, 256}) {
                    if (!icon.availableSizes().contains(QSize(size, size)))
                        return false;
                }
            }
            return true;
        };
        if (startRatio() == 1) {
            QTest::qWait(200);  // well past the first paint
            QCOMPARE(window->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
        } else {
            QTRY_VERIFY(offersEverySize());
        }
    }

    // The captions, buttons and displays, the score board's headers and a row of typical values,
    // and the about window's six lines are as whole at this ratio as at 100 %.
    void textsStayWhole()
    {
        TestWorld world;
        QFile file(world.scoreFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const QString &row : {QStringLiteral("王小明       25692     123"), QStringLiteral("Tester    10250     999")})
            file.write(encodeBig5(row) + "\r\n");
        file.close();
        auto window = world.start();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        scoreDisplayOf(*window)->setText(QStringLiteral("25692"));
        timeDisplayOf(*window)->setText(QStringLiteral("0:12:34"));
        QVERIFY2(overflows(*window).isEmpty(), qPrintable(overflows(*window).join(QStringLiteral("; "))));

        window->showHighScores();
        ScoreBoard *board = window->highScores().board();
        QVERIFY(board);
        QVERIFY(QTest::qWaitForWindowExposed(board));
        QCOMPARE(board->nameLabel(0)->text().trimmed(), QStringLiteral("王小明"));
        QVERIFY2(overflows(*board).isEmpty(), qPrintable(overflows(*board).join(QStringLiteral("; "))));

        // The about window draws its lines itself, at a pitch that fits all six in their box;
        // a line may run past the box's right edge but not out of the window.
        AboutWindow about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.devicePixelRatioF(), startRatio());
        QVERIFY2(overflow(*about.okButton()).isEmpty(), qPrintable(overflow(*about.okButton())));
        const QFontMetricsF metrics(about.font(), &about);
        const qreal pitch = AboutWindow::linePitch(metrics);
        for (const QString &line : AboutWindow::lines()) {
            const QString why = overflow(about, line,
                                         QSizeF(AboutWindow::ClientWidth - AboutWindow::TextBox.left(), pitch + 1));
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        QVERIFY(pitch * AboutWindow::lines().size() <= AboutWindow::TextBox.height() + 0.01);
    }
};

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
