// The save of a new result: lock, read again, rank again, replace, unlock.
#include "resultsave.h"

#include "scorefile.h"

#include <QLockFile>

SavedTable saveNewResult(const ScoreFilePlace &place, const ScoreTable &tableAtDeal, const NewResult &result,
                         int lockWaitMilliseconds)
{
    QLockFile lock(place.file + QStringLiteral(".lock"));
    lock.tryLock(lockWaitMilliseconds);

    // A file that cannot be read leaves the table read at the deal.
    SavedTable fresh{tableAtDeal};
    (void)loadScores(fresh.scoretable, place);
    fresh.rank = rankNewResult(fresh.scoretable, result.score, result.elapsedsecs, [&] { return result.name; });
    // A result that no longer ranks changes nothing: the file stays as the
    // other copies left it.
    fresh.failed = fresh.rank != NotRanked && !SaveScoreFile(fresh.scoretable, place.file);
    return fresh;
}
