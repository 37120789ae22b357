// A main window wired to scripted services: clock, waits, dialogs, draws, music.
#pragma once

#include "backgroundmusic.h"
#include "highscoreflow.h"
#include "playsession.h"
#include "recordingmididevice.h"
#include "scriptedrandom.h"
#include "windowparts.h"

#include <QHash>
#include <QTemporaryDir>
#include <memory>

// Deals every board in board order: pair k on slots k and k + 20, face k.
class BoardOrderRandom : public RandomSource
{
public:
    void reseed() override
    {
        draws_ = ScriptedRandom::boardOrderDeal();
        if (phase_++ % 2 == 1)
            draws_ = draws_.mid(40);
    }
    double next() override { return draws_.takeFirst(); }

private:
    QList<double> draws_;
    int phase_ = 0;
};

struct TestWorld
{
    int clock = 10 * 3600;
    int waits = 0;
    QHash<int, std::function<void()>> duringWait; // by wait number, from 1
    std::function<void()> onCongratulate;
    int congratulations = 0;
    QString name = QStringLiteral("Tester");
    int nameRequests = 0;
    std::function<void()> onAskName;
    QStringList messages; // caption, then text, of each message box
    int quits = 0;
    std::shared_ptr<RecordingMidiDevice> midi = std::make_shared<RecordingMidiDevice>();
    bool musicOn = true;
    QList<bool> musicRemembered;  // each choice handed to the music's memory, in order
    int preparations = 0;         // calls of the synthesiser's start
    QTemporaryDir folder;

    QString scoreFile() const { return folder.filePath(QStringLiteral("cscore.txt")); }

    Services services()
    {
        Services s;
        s.play.timeOfDay = [this] { return clock; };
        s.play.previewWait = [this](const std::function<bool()> &stop) {
            ++waits;
            if (auto action = duringWait.take(waits))
                action();
            Q_UNUSED(stop);
        };
        s.play.random = std::make_shared<BoardOrderRandom>();
        s.scores.place = {scoreFile(), QString()};
        s.scores.askName = [this] {
            ++nameRequests;
            if (onAskName)
                onAskName();
            return name;
        };
        s.scores.showMessage = [this](const QString &caption, const QString &text) { messages << caption << text; };
        s.music.midi = midi;
        s.music.folder = folder.path();
        s.music.on = musicOn;
        s.music.remember = [this](bool on) { musicRemembered << on; };
        s.music.startDevice = [this] { ++preparations; };
        s.congratulate = [this] {
            ++congratulations;
            if (onCongratulate)
                onCongratulate();
        };
        s.quit = [this] { ++quits; };
        return s;
    }

    // A window after its load sequence, as the program starts it.
    std::unique_ptr<MainWindow> start()
    {
        auto window = std::make_unique<MainWindow>(PictureSets::load(), services());
        window->load();
        return window;
    }
};

// Runs preview ticks until the clock starts.
inline void finishPreview(MainWindow &window)
{
    while (window.session().phase() == CardGame::Phase::Preview)
        window.session().previewTimer().tick();
}

// The slots that show a face right now.
inline QList<int> slotsFaceUp(const MainWindow &window)
{
    QList<int> up;
    for (int s = 0; s < SlotCount; ++s) {
        if (window.session().game().card(s).kind == CardPicture::Kind::Face)
            up << s;
    }
    return up;
}
