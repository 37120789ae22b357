// Building, filling and showing the score board.
#include "scoreboard.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <utility>

namespace {

const QColor BackColour(255, 192, 255);
const QColor HighlightColour(255, 0, 0);

// The value columns share the left edge and width of their header; rows
// follow every 18 pixels. The 11-pixel rank numbers stand 2 pixels lower than
// the 15-pixel values so that both are centred on the same line.
constexpr int RowPitch = 18, ValueTop = 34, ValueHeight = 15, RankTop = 36, RankHeight = 11;
constexpr int NameLeft = 88, NameWidth = 59;
constexpr int ScoreLeft = 176, ScoreWidth = 61;
constexpr int TimeLeft = 258, TimeWidth = 75;

QLabel *makeLabel(QWidget *board, const QString &objectName, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, board);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText); // a typed name is shown as typed, never as markup
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    return label;
}

QString elementName(const char *control, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(control)).arg(index);
}

// Values are centred, padding spaces included. A value wider than its label
// (five Chinese characters and their padding) would lose its first
// characters on the left; it starts at the left edge instead, so only the
// padding runs out of sight.
void setValue(QLabel *label, const QString &text)
{
    label->setText(text);
    const bool fits = label->fontMetrics().horizontalAdvance(text) <= label->width();
    label->setAlignment(fits ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(label->foregroundRole(), colour);
    label->setPalette(palette);
}

// A screen reader meets the board as a dialog, as it does Qt's own dialogs:
// readers present a dialog with its title and description when the focus
// enters it, where a plain window is passed over.
QAccessibleInterface *scoreBoardFactory(const QString &className, QObject *object)
{
    auto *board = className == QLatin1String("ScoreBoard") ? qobject_cast<ScoreBoard *>(object) : nullptr;
    return board ? new QAccessibleWidget(board, QAccessible::Dialog) : nullptr;
}

} // namespace

ScoreBoard::ScoreBoard(QWidget *parent)
    : QWidget(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(scoreBoardFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("排行榜"));
    resize(373, 252);

    // The labels draw no background of their own and show this colour.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, BackColour);
    setPalette(palette);
    setAutoFillBackground(true);

    m_headers = {
        makeLabel(this, QStringLiteral("Label1"), QStringLiteral("名次"), QRect(26, 10, 31, 17)),
        makeLabel(this, QStringLiteral("Label2"), QStringLiteral("姓     名"), QRect(NameLeft, 10, NameWidth, 17)),
        makeLabel(this, QStringLiteral("Label3"), QStringLiteral("分     數"), QRect(ScoreLeft, 10, ScoreWidth, 17)),
        makeLabel(this, QStringLiteral("Label4"), QStringLiteral("時       間"), QRect(TimeLeft, 10, TimeWidth, 17)),
    };
    for (int row = 0; row < ScoreTable::Places; ++row) {
        const int valueTop = ValueTop + RowPitch * row;
        m_ranks[row] = makeLabel(this, elementName("Label5", row), QString::number(row + 1),
                                 QRect(32, RankTop + RowPitch * row, 17, RankHeight));
        m_names[row] = makeLabel(this, elementName("Label6", row), QString(),
                                 QRect(NameLeft, valueTop, NameWidth, ValueHeight));
        m_scores[row] = makeLabel(this, elementName("Label7", row), QString(),
                                  QRect(ScoreLeft, valueTop, ScoreWidth, ValueHeight));
        m_times[row] = makeLabel(this, elementName("Label8", row), QString(),
                                 QRect(TimeLeft, valueTop, TimeWidth, ValueHeight));
    }

    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setGeometry(176, 220, 63, 25);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    new QShortcut(Qt::Key_Escape, this, this, &QWidget::close);
}

void ScoreBoard::fillFrom(const ScoreTable &scoretable)
{
    for (int row = 0; row < ScoreTable::Places; ++row) {
        setValue(m_names[row], scoretable.cell(row, ScoreTable::NameColumn).toText());
        setValue(m_scores[row], scoretable.cell(row, ScoreTable::ScoreColumn).toText());
        setValue(m_times[row], scoretable.cell(row, ScoreTable::TimeColumn).toText());
    }
}

void ScoreBoard::highlightRow(int row)
{
    for (QLabel *label : {m_names.at(row), m_scores.at(row), m_times.at(row)})
        setTextColour(label, HighlightColour);
}

void ScoreBoard::plainRow(int row)
{
    // The labels' own colour is the one they inherit from the board.
    for (QLabel *label : {m_names.at(row), m_scores.at(row), m_times.at(row)})
        setTextColour(label, palette().color(label->foregroundRole()));
}

void ScoreBoard::setSpokenNews(const QString &news)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 48 says a dialog's description twice as the dialog opens: the news
    // is announced instead, once the focus is in the board.
    m_spokenNews = news;
    if (isActiveWindow()) { // already open and in front: no activation to wait for
        QEvent activation(QEvent::ActivationChange);
        changeEvent(&activation);
    }
#else
    // Orca 43 says a dialog's description after its title as the focus enters it.
    setAccessibleDescription(news);
#endif
}

void ScoreBoard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_spokenNews.isEmpty()) {
        // From the button with the focus: Orca passes over an announcement
        // that follows another within a tenth of a second unless it comes from
        // the object it is on.
        QAccessibleAnnouncementEvent announcement(m_ok, std::exchange(m_spokenNews, QString()));
        QAccessible::updateAccessibility(&announcement);
    }
#endif
}

void ShowScoreBoard(QPointer<ScoreBoard> &board, const ScoreTable &scoretable, int row, const QString &spokenNews)
{
    // A board closed in this same event is still alive until its deferred
    // deletion; it counts as gone, and a fresh one takes its place.
    if (!board || !board->isVisible())
        board = new ScoreBoard;
    board->fillFrom(scoretable);
    board->highlightRow(row);
    board->setSpokenNews(spokenNews);
    board->show();
    board->raise();
    board->activateWindow();
}
