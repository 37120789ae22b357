// An empty Qt Widgets window the size and colour of the game's client area: the cheapest Qt start.
#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bareqt"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(255, 224, 192));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFixedSize(583, 409);
    window.show();
    return app.exec();
}
