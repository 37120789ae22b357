// The real clock, wait, dialogs, generator, synthesiser, folders and remembered music choice.
#include "services.h"

#include "clockseededrandom.h"
#include "congratulation.h"
#include "messagebox.h"
#include "musicchoice.h"
#include "namedialog.h"
#include "previewwait.h"
#include "scorefileplace.h"
#include "systemmididevice.h"

#include <QApplication>
#include <QTime>

Services systemServices()
{
    Services services;
    services.timeOfDay = [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000; };
    services.previewWait = waitDispatching;
    services.congratulate = [] { showCongratulation(QApplication::activeWindow()); };
    services.askName = [] { return askPlayerName(QApplication::activeWindow()); };
    services.showMessage = [](const QString &caption, const QString &text) {
        showMessageBox(QApplication::activeWindow(), caption, text);
    };
    services.quit = [] { QCoreApplication::exit(0); };
    services.random = std::make_shared<ClockSeededRandom>();
    // On two cores, building the synthesiser while the window is built would slow its first
    // appearance; the music's first commands wait in order meanwhile (86 -> 66 ms to the first
    // paint, bench/README.md "Where the start-up time goes", step 1).
    std::shared_ptr<DeferredMidiDevice> synthesiser = makeSystemMidiDevice(DeferredMidiDevice::Start::Later);
    services.MMControl1 = synthesiser;
    services.prepareInBackground = [synthesiser] { synthesiser->start(); };
    services.musicOn = rememberedMusicOn();
    services.rememberMusic = rememberMusicOn;
    services.programFolder = QCoreApplication::applicationDirPath();
    const ScoreFilePlace scores = scoreFilePlace(services.programFolder);
    services.scoreFile = scores.file;
    services.scoreSeedFile = scores.seed;
    return services;
}
