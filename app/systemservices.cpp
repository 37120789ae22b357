// The real clock, wait, dialogs, generator, synthesiser, folders and remembered music choice.
#include "services.h"

#include "clockseededrandom.h"
#include "congratulation.h"
#include "messagebox.h"
#include "musicchoice.h"
#include "namedialog.h"
#include "previewwait.h"
#include "systemmididevice.h"

#include <QApplication>
#include <QTime>

Services systemServices()
{
    Services services;
    services.play.timeOfDay = [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000; };
    services.play.previewWait = waitDispatching;
    services.play.random = std::make_shared<ClockSeededRandom>();

    const QString programFolder = QCoreApplication::applicationDirPath();
    services.scores.place = scoreFilePlace(programFolder);
    services.scores.askName = [] { return askPlayerName(QApplication::activeWindow()); };
    services.scores.showMessage = [](const QString &caption, const QString &text) {
        showMessageBox(QApplication::activeWindow(), caption, text);
    };

    // On two cores, building the synthesiser while the window is built would slow its first
    // appearance; the music's first commands wait in order meanwhile (86 -> 66 ms to the first
    // paint, bench/README.md "Where the start-up time goes", step 1).
    std::shared_ptr<DeferredMidiDevice> synthesiser = makeSystemMidiDevice(DeferredMidiDevice::Start::Later);
    services.music.midi = synthesiser;
    services.music.startDevice = [synthesiser] { synthesiser->start(); };
    services.music.folder = programFolder;
    services.music.on = rememberedMusicOn();
    services.music.remember = rememberMusicOn;

    services.congratulate = [] { showCongratulation(QApplication::activeWindow()); };
    services.quit = [] { QCoreApplication::exit(0); };
    return services;
}
