// Starts the game: the command line, the main window, its load sequence, then the event loop.
#include "commandline.h"
#include "lazyiconstyle.h"
#include "mainwindow.h"
#include "screenplacement.h"
#include "traditionalchinese.h"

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

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Help, version and usage errors are answered by a QCoreApplication, which needs no display
// and names the program in the usage as it was started.
int answerWithoutDisplay(int argc, char *argv[])
{
    QCoreApplication core(argc, argv);
    return CommandLine(QCoreApplication::arguments()).answer();
}

} // namespace

int main(int argc, char *argv[])
{
    // A mistaken option is only known to be one once QApplication has taken out Qt's own options
    // (-style, -reverse...), and that needs a display; without one it is answered here.
    const CommandLine::Request early = CommandLine(argumentsOf(argc, argv)).request();
    if (early == CommandLine::Request::Help || early == CommandLine::Request::Version
        || (early == CommandLine::Request::UsageError && !haveDisplay()))
        return answerWithoutDisplay(argc, argv);
    if (!haveDisplay()) {
        std::fprintf(stderr, "duomori: no display found (DISPLAY is not set); "
                             "run it on a desktop, or headless with: xvfb-run ./duomori\n");
        return EXIT_FAILURE;
    }
    preferTraditionalChineseGlyphs();
    QApplication app(argc, argv);
    const CommandLine commandLine(QApplication::arguments());
    if (commandLine.request() != CommandLine::Request::Play)
        return commandLine.answer();
    installTraditionalChineseTranslation();
    // The style the user or the desktop picked, minus an icon decode that would slow the start
    // (it made Qt probe every image plugin, bench/README.md "Where the start-up time goes", step 6).
    QApplication::setStyle(new LazyIconStyle(QApplication::style()->name()));
    Services services = systemServices();
    if (commandLine.noMusic())
        services.music.on = false;
    // Pictures are decoded as the first paint needs them; the window decodes
    // the faces and builds the synthesiser once it has painted.
    MainWindow window(PictureSets::loadOnDemand(), std::move(services));
    QApplication::setWindowIcon(window.windowIcon());
    window.load();
    centreOnScreen(window);
    window.show();
    return app.exec();
}
