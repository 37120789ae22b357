// Where the score file lives: beside the program, or per user.
#pragma once

#include "scoretable.h"

#include <QString>

struct ScoreFilePlace
{
    // The file every deal reads and every save replaces.
    QString file;
    // Read in its stead while `file` does not exist yet: the table beside the
    // program, which the first save in the per-user place carries over, so
    // that earlier results move along. Empty when the file is beside the program.
    QString earlierFile;
};

// The score file of a game whose executable lies in programFolder: beside
// the executable when a save can replace it there (a build tree, a copied
// folder the player owns); otherwise, and always for an installed game, per
// user in the application data folder, created when missing. A game is
// installed when it lies in installedFolder, or when the launcher link an
// installation makes (launcherFromProgram, relative to programFolder) leads
// to programFolder: a package made for another prefix than the build's
// installs the program elsewhere.
ScoreFilePlace scoreFilePlace(const QString &programFolder);
ScoreFilePlace scoreFilePlace(const QString &programFolder, const QString &installedFolder,
                              const QString &launcherFromProgram = QString());

// LoadScoreFile of the place's file, or of its earlier file while the file does not exist.
[[nodiscard]] bool loadScores(ScoreTable &scoretable, const ScoreFilePlace &place);
