// Starts the game: the main window, its load sequence, then the event loop.
#include "lazyiconstyle.h"
#include "mainwindow.h"
#include "screenplacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort with a long message; say it in one line.
bool haveDisplay()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char *argv[])
{
    if (!haveDisplay()) {
        std::fprintf(stderr, "duomori: no display found (DISPLAY is not set); "
                             "run it on a desktop, or headless with: xvfb-run ./duomori\n");
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    // The style the user or the desktop picked, minus an icon decode that would slow the start
    // (it made Qt probe every image plugin, bench/README.md "Where the start-up time goes", step 6).
    QApplication::setStyle(new LazyIconStyle(QApplication::style()->name()));
    // Pictures are decoded as the first paint needs them; the window decodes
    // the faces and builds the synthesiser once it has painted.
    MainWindow window(PictureSets::loadOnDemand(), systemServices());
    QApplication::setWindowIcon(window.windowIcon());
    window.Form_Load();
    centreOnScreen(window);
    window.show();
    return app.exec();
}
