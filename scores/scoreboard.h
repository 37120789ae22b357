// The score board window: the ten places with one or more rows in red.
#pragma once

#include "scoretable.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

class ScoreBoard : public QWidget
{
    Q_OBJECT

public:
    // A top-level window that deletes itself when closed.
    explicit ScoreBoard(QWidget *parent = nullptr);

    // Sets the 30 value labels to the texts of rows 0..9.
    void fillFrom(const ScoreTable &scoretable);
    // Draws the name, score and time of row in red; other rows keep their colour.
    void highlightRow(int row);
    // Draws them in the default colour again.
    void plainRow(int row);
    // What a screen reader says of the board as it next becomes the active
    // window, after its title: the new entry, or nothing.
    void setSpokenNews(const QString &news);

    // The column headers "名次", "姓     名", "分     數" and "時       間", left to right.
    QLabel *header(int column) const { return m_headers.at(column); }
    // Row `row`'s rank number, name, score and time.
    QLabel *rankLabel(int row) const { return m_ranks.at(row); }
    QLabel *nameLabel(int row) const { return m_names.at(row); }
    QLabel *scoreLabel(int row) const { return m_scores.at(row); }
    QLabel *timeLabel(int row) const { return m_times.at(row); }
    QPushButton *okButton() const { return m_ok; }

protected:
    void changeEvent(QEvent *event) override;

private:
    using Column = std::array<QLabel *, ScoreTable::Places>;

    std::array<QLabel *, 4> m_headers{};
    Column m_ranks{}, m_names{}, m_scores{}, m_times{};
    QPushButton *m_ok = nullptr;
    QString m_spokenNews; // not said yet
};

// Opens the board when board is null or closed (no owner, deleted on close),
// refills all 30 value labels from scoretable, draws row in red and shows the
// board without blocking. Rows drawn red earlier stay red while it is open.
// A screen reader presents the board as a dialog, its title then
// `spokenNews` (the new entry, or nothing), as it opens.
void ShowScoreBoard(QPointer<ScoreBoard> &board, const ScoreTable &scoretable, int row,
                    const QString &spokenNews = QString());
