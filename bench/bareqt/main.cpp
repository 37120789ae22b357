// The floors for the start-up and memory figures: an empty Qt Widgets window the size and colour of
// the game's client area (the cheapest Qt start) and, built with BAREQT_CAPTIONS, the same window
// with the game's captions and text boxes in their places (what showing its Chinese text costs).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(255, 224, 192));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFixedSize(583, 409);
#ifdef BAREQT_CAPTIONS
    window.setWindowTitle(QStringLiteral("bareqt-captions"));
    // The menu's title stands as a label: a menu bar would also decode an icon.
    (new QLabel(QStringLiteral("選項"), &window))->setGeometry(8, 2, 40, 15);
    (new QLabel(QStringLiteral("積分"), &window))->setGeometry(42, 380, 33, 15);
    (new QLineEdit(&window))->setGeometry(80, 378, 53, 19);
    (new QPushButton(QStringLiteral("再玩"), &window))->setGeometry(182, 368, 73, 35);
    (new QPushButton(QStringLiteral("結束"), &window))->setGeometry(320, 368, 75, 35);
    (new QLabel(QStringLiteral("計時"), &window))->setGeometry(464, 379, 27, 15);
    (new QLineEdit(&window))->setGeometry(500, 376, 53, 19);
#else
    window.setWindowTitle(QStringLiteral("bareqt"));
#endif
    window.show();
    return app.exec();
}
