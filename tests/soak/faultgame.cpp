// Helper process for tst_faults: plays whole games on the real main window with the real score file and MIDI device.
//
// Usage: soak_faultgame --folder DIR [--music silent|manual|system] [--games N]
//                       [--expect new|old|missing|directory|special|unreadable]
//                       [--place program|user] [--save-fails]
//                       [--vanish file|folder|swap-folder]
//                       [--music-cycles]
//
// DIR is the program folder: the tunes lie there, and the score file when
// the game can replace it there. --place says where the game must keep the
// scores: in DIR, or per user (below $XDG_DATA_HOME). After each game the
// score file kept there must be in the expected state: the table just saved
// (new), the file as it was at start (old), or still missing, a directory, a
// pipe or device (special) or unreadable. With --save-fails each game's save
// must fail and say so in one message box, else no message may show.
// --vanish takes the file or the folder away between the first deal's read
// and its save. --music-cycles asks that the tunes, all unplayable, be passed
// over one after the other and round again.
// Exit status 0 when every game played through as it should, 1 with what
// broke on stdout, 2 for a wrong command line.
#include "botmoves.h"
#include "fluidsynthdevice.h"
#include "playsession.h"
#include "scorefile.h"
#include "scorefileplace.h"
#include "scorefilewatch.h"
#include "seededrandom.h"
#include "systemmididevice.h"
#include "tunes.h"
#include "warningwatch.h"
#include "windowparts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {

QStringList problems;

void problem(const QString &text)
{
    problems << text;
}

// Passes everything on to the real device and notes which tunes were opened.
class ObservedDevice : public MidiDevice
{
public:
    ObservedDevice(std::unique_ptr<MidiDevice> device, FluidSynthDevice *manual)
        : device_(std::move(device)), manual_(manual)
    {
    }

    void setDeviceType(const QString &type) override { device_->setDeviceType(type); }
    void setFileName(const QString &path) override
    {
        fileName_ = path;
        device_->setFileName(path);
    }
    void command(const QString &command) override
    {
        if (command == QLatin1String("open"))
            opened << QFileInfo(fileName_).fileName();
        if (command == QLatin1String("close"))
            ++closes;
        device_->command(command);
    }
    qint32 length() override { return device_->length(); }
    qint32 position() override { return device_->position(); }

    // A quarter of a second of music, the time between two polls: with
    // manual output, time runs only as the synthesiser renders.
    void advance()
    {
        if (!manual_)
            return;
        std::vector<float> left(FluidSynthDevice::sampleRate / 4), right(left.size());
        manual_->render(int(left.size()), left.data(), right.data());
    }

    QStringList opened;
    int closes = 0;

private:
    std::unique_ptr<MidiDevice> device_;
    FluidSynthDevice *manual_;
    QString fileName_;
};

std::shared_ptr<ObservedDevice> makeDevice(const QString &music)
{
    if (music == QLatin1String("system"))
        return std::make_shared<ObservedDevice>(makeSystemMidiDevice(), nullptr);
    if (music == QLatin1String("manual")) {
        auto device = std::make_unique<FluidSynthDevice>(FluidSynthDevice::Output::Manual);
        FluidSynthDevice *manual = device.get();
        return std::make_shared<ObservedDevice>(std::move(device), manual);
    }
    if (music == QLatin1String("silent"))
        return std::make_shared<ObservedDevice>(std::make_unique<FluidSynthDevice>(FluidSynthDevice::Output::Silent),
                                                nullptr);
    return nullptr;
}

// Takes the score file or its folder away, as another program might.
bool vanish(const QString &how, const QString &folder, const QString &scoreFile)
{
    if (how == QLatin1String("file"))
        return QFile::remove(scoreFile);
    if (how == QLatin1String("folder"))
        return QDir(folder).removeRecursively();
    if (how == QLatin1String("swap-folder"))
        return QDir().rename(folder, folder + QStringLiteral(".old")) && QDir().mkdir(folder);
    return false;
}

// What lies at the score file's place: the old file, the table just saved,
// nothing, a directory, something special (a pipe, a device), something
// unreadable, or something broken.
QString fileState(const QString &path, const std::optional<QByteArray> &old, const ScoreTable &table)
{
    if (const QString kind = ScoreFileWatch::placeKind(path); kind != QLatin1String("file"))
        return kind;
    const std::optional<QByteArray> read = ScoreFileWatch::read(path);
    if (!read)
        return QStringLiteral("unreadable");
    const QByteArray &bytes = *read;
    if (old && bytes == *old)
        return QStringLiteral("old");
    if (bytes != scoreFileBytes(table))
        return QStringLiteral("broken: neither the old file nor the table");
    const QString broken = ScoreFileWatch::brokenSave(bytes, table);
    return broken.isEmpty() ? QStringLiteral("new") : QStringLiteral("broken: ") + broken;
}

struct Script
{
    int clock = 10 * 3600;
    int congratulations = 0;
    int nameRequests = 0;
    int quits = 0;
    QStringList messages; // caption, then text, of each message box
    std::function<void()> beforeSave; // once, between the deal's read and the save
};

// The music poll as the timer would run it, a quarter second of music apart.
void pollMusic(MainWindow &window, ObservedDevice &device)
{
    device.advance();
    window.music().pollEnd();
}

// One whole game from the deal on: the preview, then every pair found by a
// player who remembers the board, a second apart.
void playGame(MainWindow &window, Script &script, ObservedDevice &device)
{
    while (window.session().phase() == CardGame::Phase::Preview) {
        window.session().previewTimer().tick();
        pollMusic(window, device);
    }
    for (int clicks = 0; window.session().game().clearedcount() < SlotCount && clicks < 200; ++clicks) {
        const int s = rememberedMove(window.session().game());
        if (s < 0)
            break;
        script.clock += 1;
        window.session().clockTimer().tick();
        window.session().Card_Click(qint16(s));
        pollMusic(window, device);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One message box for each failed save, naming the score file's folder; none otherwise.
void checkMessages(const Script &script, int game, bool saveFails, const QString &scoreFile)
{
    QStringList expected;
    for (int i = 0; saveFails && i < game; ++i)
        expected << QStringLiteral("排行榜")
                 << QStringLiteral("排行榜無法儲存到 ") + QDir::toNativeSeparators(QFileInfo(scoreFile).absolutePath());
    if (script.messages != expected)
        problem(QStringLiteral("game %1: message boxes shown: [%2]").arg(game).arg(script.messages.join(u'|')));
}

void checkFinishedGame(MainWindow &window, const Script &script, int game)
{
    const QString prefix = QStringLiteral("game %1: ").arg(game);
    if (window.session().game().clearedcount() != SlotCount)
        return problem(prefix + QStringLiteral("the board was not cleared (%1 cleared)").arg(window.session().game().clearedcount()));
    if (script.congratulations != game)
        problem(prefix + QStringLiteral("%1 congratulations").arg(script.congratulations));
    if (script.nameRequests != game)
        problem(prefix + QStringLiteral("the result did not rank (%1 names asked)").arg(script.nameRequests));
    for (int s = 0; s < SlotCount; ++s) {
        const QPixmap &face = picturesOf(window).faces[window.session().game().faceOf(s)];
        if (slotOf(window, s)->picture().cacheKey() != face.cacheKey())
            return problem(prefix + QStringLiteral("slot %1 does not show its face").arg(s));
    }
    if (!window.highScores().board() || !window.highScores().board()->isVisible())
        problem(prefix + QStringLiteral("the score board is not shown"));
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget != &window && widget != window.highScores().board())
            problem(prefix + QStringLiteral("an unexpected window is open: %1 \"%2\"")
                                 .arg(widget->metaObject()->className(), widget->windowTitle()));
    }
}

// Every tune is unplayable: each poll passes on to the next, round the table.
void checkMusicCycles(MainWindow &window, ObservedDevice &device)
{
    for (int polls = 0; polls < 100 && device.opened.size() < 6; ++polls)
        pollMusic(window, device);
    QStringList expected; // the whole list, then round again to the second tune
    for (int k = 0; k < 6; ++k)
        expected << QLatin1String(TuneFiles[k % TuneFiles.size()]);
    if (device.opened.mid(0, expected.size()) != expected)
        problem(QStringLiteral("the tunes were opened in this order: %1").arg(device.opened.join(u' ')));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The offscreen platform's notes on what it cannot do are no fault of the game.
    WarningWatch offscreenNotes;

    QCommandLineParser parser;
    const QCommandLineOption folderOption("folder", "program folder", "dir");
    const QCommandLineOption musicOption("music", "MIDI device", "kind", "silent");
    const QCommandLineOption gamesOption("games", "games to play", "n", "2");
    const QCommandLineOption expectOption("expect", "score file after each game", "state", "new");
    const QCommandLineOption vanishOption("vanish", "take away before the first save", "what");
    const QCommandLineOption cyclesOption("music-cycles", "the unplayable tunes are passed over in turn");
    const QCommandLineOption placeOption("place", "where the scores are kept", "program|user", "program");
    const QCommandLineOption saveFailsOption("save-fails", "every save fails and says so");
    parser.addOptions({folderOption, musicOption, gamesOption, expectOption, vanishOption, cyclesOption, placeOption,
                       saveFailsOption});
    parser.process(app);
    const QString folder = parser.value(folderOption);
    const int games = parser.value(gamesOption).toInt();
    const std::shared_ptr<ObservedDevice> device = makeDevice(parser.value(musicOption));
    if (folder.isEmpty() || games < 1 || !device) {
        std::fprintf(stdout, "usage: see the head of faultgame.cpp\n");
        return 2;
    }

    // The per-user folder is the real game's.
    QCoreApplication::setApplicationName(QStringLiteral("duomori"));
    const ScoreFilePlace place = scoreFilePlace(folder);
    const QString scoreFile = place.file;
    const QString placeKind = place.earlierFile.isEmpty() ? QStringLiteral("program") : QStringLiteral("user");
    if (placeKind != parser.value(placeOption))
        problem(QStringLiteral("the scores are kept in %1 (%2)").arg(scoreFile, placeKind));
    const std::optional<QByteArray> old = ScoreFileWatch::read(scoreFile);
    Script script;
    if (parser.isSet(vanishOption)) {
        const QString how = parser.value(vanishOption);
        script.beforeSave = [how, folder, scoreFile] {
            if (!vanish(how, folder, scoreFile))
                problem(QStringLiteral("could not make the score file vanish (%1)").arg(how));
        };
    }

    Services services;
    services.play.timeOfDay = [&] { return script.clock; };
    services.play.previewWait = [](const std::function<bool()> &) {};
    services.play.random = std::make_shared<SeededRandom>(1);
    services.scores.place = place;
    services.scores.askName = [&] {
        ++script.nameRequests;
        return QStringLiteral("測試者");
    };
    services.scores.showMessage = [&](const QString &caption, const QString &text) {
        script.messages << caption << text;
    };
    services.music.midi = device;
    services.music.folder = folder;
    services.congratulate = [&] {
        ++script.congratulations;
        if (auto beforeSave = std::exchange(script.beforeSave, nullptr))
            beforeSave();
    };
    services.quit = [&] { ++script.quits; };

    {
        MainWindow window(PictureSets::load(), services);
        window.load();
        window.show();
        for (int game = 1; game <= games; ++game) {
            if (game > 1)
                window.playAgain();
            playGame(window, script, *device);
            checkFinishedGame(window, script, game);
            checkMessages(script, game, parser.isSet(saveFailsOption), scoreFile);
            const QString state = fileState(scoreFile, old, window.highScores().scoretable());
            std::fprintf(stdout, "game %d: score file %s\n", game, qPrintable(state));
            if (state != parser.value(expectOption))
                problem(QStringLiteral("game %1: the score file is %2, not %3").arg(game).arg(state, parser.value(expectOption)));
        }
        if (parser.isSet(cyclesOption))
            checkMusicCycles(window, *device);
        window.exitGame();
        if (script.quits != 1 || device->closes == 0)
            problem(QStringLiteral("exit: %1 quits, music %2").arg(script.quits).arg(device->closes ? "closed" : "not closed"));
    }

    for (const QString &text : std::as_const(problems))
        std::fprintf(stdout, "BROKEN: %s\n", qPrintable(text));
    std::fflush(stdout);
    return problems.isEmpty() ? 0 : 1;
}
