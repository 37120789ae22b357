// The high scores of a run: the table read at every deal, and a won game's result entered,
// shown on the score board and saved.
#include "highscoreflow.h"

#include "ranking.h"
#include "resultsave.h"

#include <QDir>
#include <QFileInfo>

QString newEntryNews(int rank, const QString &name, int score, int seconds)
{
    // One arg() for all: a name holding "%3" stays as typed.
    return QStringLiteral("第%1名：%2，積分 %3，時間 %4 秒")
        .arg(QString::number(rank + 1), name, QString::number(score), QString::number(seconds));
}

HighScoreFlow::HighScoreFlow(HighScoreServices services, QObject *parent)
    : QObject(parent), services_(std::move(services))
{
}

HighScoreFlow::~HighScoreFlow()
{
    delete board_;
}

void HighScoreFlow::LoadScoreFile()
{
    (void)loadScores(scoretable_, services_.place);
}

void HighScoreFlow::EnterHighScore(qint16 score, qint32 elapsedsecs)
{
    // The name dialog runs an event loop: the program may end, or this flow go, while it is open.
    QPointer<HighScoreFlow> alive(this);
    const ScoreTable tableAtDeal = scoretable_;
    const int rank = rankNewResult(scoretable_, score, elapsedsecs, services_.askName);
    if (!alive || ended_ || rank == NotRanked)
        return;
    const QString name = scoretable_.cell(rank, ScoreTable::NameColumn).toText();
    ShowScoreBoard(rank, newEntryNews(rank, name, score, elapsedsecs));
    save(tableAtDeal, rank, score, elapsedsecs);
}

void HighScoreFlow::save(const ScoreTable &tableAtDeal, int rank, qint16 score, qint32 elapsedsecs)
{
    const NewResult result{scoretable_.cell(rank, ScoreTable::NameColumn).toText(), score, elapsedsecs};
    const SavedTable saved = saveNewResult(services_.place, tableAtDeal, result);
    const bool boardChanged = !saved.scoretable.sameCells(scoretable_);
    scoretable_ = saved.scoretable;
    if (boardChanged && board_ && board_->isVisible()) {
        board_->fillFrom(scoretable_);
        if (saved.rank != rank) {
            board_->plainRow(rank);
            if (saved.rank != NotRanked) {
                board_->highlightRow(saved.rank);
                board_->setSpokenNews(newEntryNews(saved.rank, result.name, score, elapsedsecs));
            }
        }
    }
    if (saved.failed && services_.showMessage) {
        const QString folder = QDir::toNativeSeparators(QFileInfo(services_.place.file).absolutePath());
        services_.showMessage(QStringLiteral("排行榜"), QStringLiteral("排行榜無法儲存到 ") + folder);
    }
}

void HighScoreFlow::ShowScoreBoard(int row, const QString &spokenNews)
{
    ::ShowScoreBoard(board_, scoretable_, row, spokenNews);
    emit boardShown(board_);
}

void HighScoreFlow::end()
{
    ended_ = true;
    delete board_;
}
