// The high scores of a run: the table read at every deal, and a won game's result entered,
// shown on the score board and saved.
#pragma once

#include "scoreboard.h"
#include "scorefileplace.h"
#include "scoretable.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

// What the high scores need from outside: where the file lives and two modal dialogs.
struct HighScoreServices
{
    ScoreFilePlace place;
    // The modal name dialog: the typed text, or "" when cancelled.
    std::function<QString()> askName;
    // A modal message box with a caption, a text, the exclamation icon and one OK button.
    std::function<void(const QString &caption, const QString &text)> showMessage;
};

// What a screen reader hears of a new entry in row `rank` as the board opens.
QString newEntryNews(int rank, const QString &name, int score, int seconds);

// Owns the score table and the score board window. A new result is ranked in the table as it
// was read at the deal, named by the player, shown, and then saved under the file's lock into
// the file as it is now (another copy of the game may have saved meanwhile; the board follows
// what the file then holds). A save that fails leaves the old file whole and is the one failure
// told to the player: the result would otherwise be lost without a word.
class HighScoreFlow : public QObject
{
    Q_OBJECT
public:
    explicit HighScoreFlow(HighScoreServices services, QObject *parent = nullptr);
    ~HighScoreFlow() override;

    // Reads the score file into the table, at every deal. A missing or unreadable file is no news
    // to the player: the table keeps what it held (empty at the first deal) and the game plays on.
    void LoadScoreFile();
    // The result of a won game: when it ranks, asks the name, opens the board with the new row in
    // red and saves the file.
    void EnterHighScore(qint16 score, qint32 elapsedsecs);
    // Opens the board (or refills the open one) with `row` in red; a screen reader hears
    // `spokenNews` after the board's title.
    void ShowScoreBoard(int row, const QString &spokenNews = QString());
    // The program ends: the board closes, and a name dialog open now enters nothing.
    void end();

    const ScoreTable &scoretable() const { return scoretable_; }
    // The open score board, or null.
    ScoreBoard *board() const { return board_; }

signals:
    // A score board window has been opened (or shown again).
    void boardShown(QWidget *board);

private:
    void save(const ScoreTable &tableAtDeal, int rank, qint16 score, qint32 elapsedsecs);

    HighScoreServices services_;
    ScoreTable scoretable_;
    QPointer<ScoreBoard> board_;
    bool ended_ = false;
};
