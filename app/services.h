// What the main window needs from the outside world, as replaceable pieces.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class MidiDevice;
class RandomSource;

struct Services
{
    // The time of day in whole seconds since midnight.
    std::function<int()> timeOfDay;
    // Waits Timings::PreviewWaitMs while the event loop dispatches pending events; returns
    // early once stop() is true (the program is ending).
    std::function<void(const std::function<bool()> &stop)> previewWait;
    // The modal congratulation message box.
    std::function<void()> congratulate;
    // The modal name dialog: the typed text, or "" when cancelled.
    std::function<QString()> askName;
    // A modal message box with a caption and a text, the exclamation icon and one OK button.
    std::function<void(const QString &caption, const QString &text)> showMessage;
    // Ends the event loop (and so the program).
    std::function<void()> quit;

    std::shared_ptr<RandomSource> random;
    std::shared_ptr<MidiDevice> MMControl1;
    // Starts the slow preparations that the window's first paint does not need (building the
    // synthesiser); the window calls it once it has painted, or with the music off, once the
    // music is first turned on. Calling it again does nothing. May be empty.
    std::function<void()> prepareInBackground;

    // Whether the music plays from the start, and where the player's Ctrl+M choice is kept
    // for the next run (may be empty).
    bool musicOn = true;
    std::function<void(bool on)> rememberMusic;

    // Where the tunes lie and where the scores are kept; while scoreFile does
    // not exist yet, deals read scoreSeedFile (when set) instead.
    QString programFolder;
    QString scoreFile;
    QString scoreSeedFile;
};

// The real clock, wait, dialogs, generator, synthesiser, folders and remembered music choice.
Services systemServices();
