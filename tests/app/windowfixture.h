// A main window wired to scripted services: clock, waits, dialogs, draws, music.
#pragma once

#include "cardslot.h"
#include "mainwindow.h"
#include "recordingmididevice.h"
#include "scriptedrandom.h"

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
    QList<bool> musicRemembered;  // each choice handed to rememberMusic, in order
    int preparations = 0;         // calls of prepareInBackground
    QTemporaryDir folder;

    QString scoreFile() const { return folder.filePath(QStringLiteral("cscore.txt")); }

    Services services()
    {
        Services s;
        s.timeOfDay = [this] { return clock; };
        s.previewWait = [this](const std::function<bool()> &stop) {
            ++waits;
            if (auto action = duringWait.take(waits))
                action();
            Q_UNUSED(stop);
        };
        s.congratulate = [this] {
            ++congratulations;
            if (onCongratulate)
                onCongratulate();
        };
        s.askName = [this] {
            ++nameRequests;
            if (onAskName)
                onAskName();
            return name;
        };
        s.showMessage = [this](const QString &caption, const QString &text) { messages << caption << text; };
        s.quit = [this] { ++quits; };
        s.random = std::make_shared<BoardOrderRandom>();
        s.MMControl1 = midi;
        s.prepareInBackground = [this] { ++preparations; };
        s.musicOn = musicOn;
        s.rememberMusic = [this](bool on) { musicRemembered << on; };
        s.programFolder = folder.path();
        s.scoreFile = scoreFile();
        return s;
    }

    // A window after its load sequence, as the program starts it.
    std::unique_ptr<MainWindow> start()
    {
        auto window = std::make_unique<MainWindow>(PictureSets::load(), services());
        window->Form_Load();
        return window;
    }
};

// Runs preview ticks until the clock starts.
inline void finishPreview(MainWindow &window)
{
    while (window.timer2().isEnabled())
        window.timer2().tick();
}

// The slots that show a face right now.
inline QList<int> slotsFaceUp(const MainWindow &window)
{
    QList<int> up;
    for (int s = 0; s < SlotCount; ++s) {
        if (window.game().card(s).kind == SlotPicture::Kind::Face)
            up << s;
    }
    return up;
}
