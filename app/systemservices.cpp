// The real clock, wait, dialogs, generator, synthesiser and folders.
#include "services.h"

#include "congratulation.h"
#include "fluidsynthdevice.h"
#include "namedialog.h"
#include "previewwait.h"
#include "randomsource.h"
#include "scorefile.h"

#include <QApplication>
#include <QTime>

Services systemServices()
{
    Services services;
    services.timeOfDay = [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000; };
    services.previewWait = waitDispatching;
    services.congratulate = [] { showCongratulation(QApplication::activeWindow()); };
    services.askName = [] { return askPlayerName(QApplication::activeWindow()); };
    services.quit = [] { QCoreApplication::exit(0); };
    services.random = std::make_shared<ClockSeededRandom>();
    services.MMControl1 = makeSystemMidiDevice();
    services.programFolder = QCoreApplication::applicationDirPath();
    services.scoreFile = scoreFilePath(services.programFolder);
    return services;
}
