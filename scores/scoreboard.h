// The score board window `cscore`: the ten places with one or more rows in red.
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

    // The window's controls by their design names.
    QLabel *Label1() const { return m_headers[0]; } // "名次"
    QLabel *Label2() const { return m_headers[1]; } // name header
    QLabel *Label3() const { return m_headers[2]; } // score header
    QLabel *Label4() const { return m_headers[3]; } // time header
    QLabel *Label5(int row) const { return m_ranks.at(row); }
    QLabel *Label6(int row) const { return m_names.at(row); }
    QLabel *Label7(int row) const { return m_scores.at(row); }
    QLabel *Label8(int row) const { return m_times.at(row); }
    QPushButton *Command1() const { return m_ok; }

private slots:
    void Command1_Click();

private:
    using Column = std::array<QLabel *, ScoreTable::Places>;

    std::array<QLabel *, 4> m_headers{};
    Column m_ranks{}, m_names{}, m_scores{}, m_times{};
    QPushButton *m_ok = nullptr;
};

// Opens the board when cscore is null or closed (no owner, deleted on close),
// refills all 30 value labels from scoretable, draws row in red and shows the
// board without blocking. Rows drawn red earlier stay red while it is open.
void ShowScoreBoard(QPointer<ScoreBoard> &cscore, const ScoreTable &scoretable, int row);
