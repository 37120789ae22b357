// The application style that defers the menu bar's overflow icon: same look, no picture decoded early.
#include "lazyiconstyle.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

namespace {

QImage drawn(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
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
        QVERIFY(!drawn(base).isNull());
        QCOMPARE(drawn(icon), drawn(base));
        QCOMPARE(drawn(icon, QIcon::Disabled), drawn(base, QIcon::Disabled));
        QCOMPARE(icon.availableSizes(), base.availableSizes());
        QCOMPARE(icon.actualSize(QSize(64, 64)), base.actualSize(QSize(64, 64)));

        // A detached copy (a clone of the stand-in) draws the same.
        QIcon copy = icon;
        copy.detach();
        QCOMPARE(drawn(copy), drawn(base));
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
        QVERIFY(!drawn(overflow->icon()).isNull());
        QCOMPARE(drawn(overflow->icon()),
                 drawn(static_cast<QProxyStyle *>(QApplication::style())->baseStyle()->standardIcon(
                     QStyle::SP_ToolBarHorizontalExtensionButton)));
    }
};

QTEST_MAIN(TestLazyIconStyle)
#include "tst_lazyiconstyle.moc"
