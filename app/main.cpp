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

// Without a display Qt would abort with a long message; say it in one line. An empty DISPLAY
// names no display either.
bool haveDisplay()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Help and the version, asked alone, are answered by a QCoreApplication: at once, with or
// without a display, naming the program in the usage as it was started.
int answerAtOnce(int argc, char *argv[])
{
    QCoreApplication core(argc, argv);
    return CommandLine(QCoreApplication::arguments()).answer();
}

// Without a display the command line is read as it is with one: an application on Qt's offscreen
// platform takes Qt's own options out (-style, -reverse...) and knows them for --help-all. Help,
// the version and mistakes are then answered; a game to play is told there is no display.
int answerWithoutDisplay(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CommandLine commandLine(QApplication::arguments());
    if (commandLine.request() != CommandLine::Request::Play)
        return commandLine.answer();
    std::fprintf(stderr, "duomori: no display found (DISPLAY is not set); "
                         "run it on a desktop, or headless with: xvfb-run ./duomori\n");
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char *argv[])
{
    // A mistaken option is only known to be one once QApplication has taken out Qt's own options
    // (-style, -reverse...), and --help-all needs it to list them.
    const CommandLine early(argumentsOf(argc, argv));
    if (early.request() == CommandLine::Request::Version
        || (early.request() == CommandLine::Request::Help && !early.helpAll()))
        return answerAtOnce(argc, argv);
    if (!haveDisplay())
        return answerWithoutDisplay(argc, argv);
    preferTraditionalChineseGlyphs();
    QApplication app(argc, argv);
    CommandLine commandLine(QApplication::arguments());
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
