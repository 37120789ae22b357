// The application style that defers the menu bar's overflow icon: same look, no picture decoded early.
#include "lazyiconstyle.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QToolButton>

namespace {

QImage drawn(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The icon painted, centred, into a transparent square of the given size.
QImage painted(const QIcon &icon, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(0, 0), size));
    return image;
}

// Qt's image plugins that this process has loaded so far.
QStringList loadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/") && !plugins.contains(QString::fromUtf8(line.mid(line.lastIndexOf('/') + 1))))
            plugins << QString::fromUtf8(line.mid(line.lastIndexOf('/') + 1));
    }
    return plugins;
}

} // namespace

class TestLazyIconStyle : public QObject
{
    Q_OBJECT

private slots:
    // Runs first, before anything in this process has decoded a picture.
    void buildingAMenuBarDecodesNoPicture()
    {
        const QPalette before = QApplication::palette();
        QApplication::setStyle(new LazyIconStyle(QApplication::style()->name()));
        QMenuBar bar;
        bar.addMenu(QStringLiteral("選項"))->addAction(QStringLiteral("結束"));
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(loadedImagePlugins(), QStringList());
        // The colours the windows are drawn with stay the base style's.
        QCOMPARE(QApplication::palette(), before);
    }

    void overflowIconsLookLikeTheBaseStyles_data()
    {
        QTest::addColumn<QStyle::StandardPixmap>("which");
        QTest::newRow("horizontal") << QStyle::SP_ToolBarHorizontalExtensionButton;
        QTest::newRow("vertical") << QStyle::SP_ToolBarVerticalExtensionButton;
        QTest::newRow("other icons are the base style's") << QStyle::SP_MessageBoxWarning;
    }
    void overflowIconsLookLikeTheBaseStyles()
    {
        QFETCH(QStyle::StandardPixmap, which);
        LazyIconStyle lazy(QApplication::style()->name());
        const QIcon icon = lazy.standardIcon(which);
        const QIcon base = lazy.baseStyle()->standardIcon(which);
        QVERIFY(!icon.isNull());
        // Since Qt 6.8 a style icon learns its pictures' real sizes as it decodes them, and its second
        // picture of a size may come from another file than its first: the two icons are asked the
        // same things in the same order and compared at each step.
        const QImage first = drawn(base);
        QVERIFY(!first.isNull());
        QCOMPARE(drawn(icon), first);
        QCOMPARE(drawn(icon), drawn(base));
        QCOMPARE(drawn(icon, QIcon::Disabled), drawn(base, QIcon::Disabled));
        QCOMPARE(icon.availableSizes(), base.availableSizes());
        QCOMPARE(icon.actualSize(QSize(64, 64)), base.actualSize(QSize(64, 64)));
        // Painted into a square smaller than the picture, which is not square itself.
        QCOMPARE(painted(icon, QSize(12, 12)), painted(base, QSize(12, 12)));

        // A detached copy (a clone of the stand-in) draws as a copy of the base icon does.
        QIcon copy = icon;
        copy.detach();
        QIcon baseCopy = base;
        baseCopy.detach();
        QCOMPARE(drawn(copy), drawn(baseCopy));
    }

    void anOverflowingMenuBarShowsItsButtonIcon()
    {
        QMenuBar bar;
        for (int m = 0; m < 6; ++m)
            bar.addMenu(QStringLiteral("選項%1").arg(m))->addAction(QStringLiteral("結束"));
        bar.resize(40, bar.sizeHint().height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QToolButton *overflow = nullptr;
        for (QToolButton *button : bar.findChildren<QToolButton *>()) {
            if (button->isVisible())
                overflow = button;
        }
        QVERIFY(overflow);
        // The button has drawn its icon; the base style's is drawn once too before they are compared
        // (see overflowIconsLookLikeTheBaseStyles).
        const QIcon base = static_cast<QProxyStyle *>(QApplication::style())->baseStyle()->standardIcon(
            QStyle::SP_ToolBarHorizontalExtensionButton);
        QVERIFY(!drawn(overflow->icon()).isNull());
        QVERIFY(!drawn(base).isNull());
        QCOMPARE(drawn(overflow->icon()), drawn(base));
    }
};

QTEST_MAIN(TestLazyIconStyle)
#include "tst_lazyiconstyle.moc"
