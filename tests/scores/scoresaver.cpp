// Helper process for tst_twocopies: one copy of the game's score saving, driven over stdin.
//
// Usage: scores_saver save FILE NAME SCORE SECONDS
//        scores_saver hold FILE NAME SCORE SECONDS
//
// save: reads FILE as a deal does, says "dealt", waits for a line on stdin,
// then saves the result as the game does and says "saved at rank N" or
// "save failed".
// hold: as another copy in the middle of its save: takes FILE's lock, reads
// FILE, says "locked", waits for a line on stdin, then enters the result into
// what it read, writes FILE and lets the lock go.
#include "ranking.h"
#include "resultsave.h"
#include "scorefile.h"

#include <QCoreApplication>
#include <QLockFile>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const char *text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void waitForGo()
{
    std::string line;
    std::getline(std::cin, line);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6 || (args[1] != "save" && args[1] != "hold")) {
        say("usage: see the head of scoresaver.cpp");
        return 2;
    }
    const ScoreFilePlace place{args[2], QString()};
    const NewResult result{args[3], qint16(args[4].toInt()), qint32(args[5].toInt())};

    if (args[1] == "hold") {
        QLockFile lock(place.file + QStringLiteral(".lock"));
        if (!lock.lock())
            return 1;
        ScoreTable table;
        (void)loadScores(table, place); // a missing file is an empty table
        say("locked");
        waitForGo();
        rankNewResult(table, result.score, result.elapsedsecs, [&] { return result.name; });
        return SaveScoreFile(table, place.file) ? 0 : 1;
    }

    ScoreTable tableAtDeal;
    (void)loadScores(tableAtDeal, place); // as the game, which plays on without a table
    say("dealt");
    waitForGo();
    const SavedTable saved = saveNewResult(place, tableAtDeal, result);
    std::printf(saved.failed ? "save failed\n" : "saved at rank %d\n", saved.rank);
    return 0;
}
