// One program run of the soak: the scripted world, the window in it and the watches on them.
#pragma once

#include "dealhistory.h"
#include "musicwatch.h"
#include "scorefilewatch.h"
#include "seededrandom.h"
#include "soakdriver.h"
#include "windowfixture.h"

#include <memory>

// Declared in this order so that the window goes before the world whose
// services it calls.
struct SoakDriver::Session
{
    std::unique_ptr<TestWorld> world;
    std::shared_ptr<SeededRandom> random;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<MusicWatch> music;
    std::unique_ptr<ScoreFileWatch> scoreFile;
    DealHistory history;
};
