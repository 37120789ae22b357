// What the main window and the pieces it connects need from the outside world, as replaceable parts.
#pragma once

#include "backgroundmusic.h"
#include "highscoreflow.h"
#include "playsession.h"

#include <functional>

struct Services
{
    PlayServices play;          // the time of day, the preview's wait, the generator
    HighScoreServices scores;   // the score file's place, the name dialog, the message box
    MusicServices music;        // the MIDI device, the tunes' folder, the music switch and its memory
    // The modal congratulation message box.
    std::function<void()> congratulate;
    // Ends the event loop (and so the program).
    std::function<void()> quit;
};

// The real clock, wait, dialogs, generator, synthesiser, folders and remembered music choice.
Services systemServices();
