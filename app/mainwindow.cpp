// The game's one main window: the board, displays, commands, timers and music.
#include "mainwindow.h"

#include "board.h"
#include "cardslot.h"
#include "facenames.h"
#include "focusreturn.h"
#include "mididevice.h"
#include "randomsource.h"
#include "ranking.h"
#include "resultsave.h"
#include "spokentext.h"
#include "timings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

namespace {

const QColor WindowColour(255, 224, 192);

template<typename Widget>
Widget *place(Widget *widget, int x, int y, int w, int h)
{
    widget->setGeometry(x, y, w, h);
    return widget;
}

} // namespace

MainWindow::MainWindow(PictureSets pictures, Services services)
    : pictures_(std::move(pictures)),
      services_(std::move(services)),
      game_({[this](int s) { showSlot(s); },
             [this] { pairFound(); },
             [this] { boardCleared(); }}),
      music_(*services_.MMControl1, services_.programFolder),
      Timer1([this] { Timer1_Timer(); }, 0, false),
      Timer2([this] { Timer2_Timer(); }, 0, true),
      Timer3([this] { Timer3_Timer(); }, Timings::MusicPollMs, true)
{
    setWindowTitle(QStringLiteral("Duomori"));
    setWindowIcon(pictures_.icon);
    buildMenu();
    buildClientArea();
    music_.setMusicOn(services_.musicOn);
    // A window shortcut: it works wherever the focus is in the window, the preview included,
    // and adds nothing to the menu.
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), this, this, &MainWindow::toggleMusic);
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow()
{
    delete cscore;
    delete cabout;
}

void MainWindow::buildClientArea()
{
    auto *client = new QWidget(this);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, WindowColour);
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    client->installEventFilter(this);
    setCentralWidget(client);

    // First in the Tab order, the board holds the focus at start, so no text
    // box shows a cursor and no button reacts to a stray key.
    Card = new Board(pictures_, client);
    Card->move(8, 8);
    Card->setPictureNamer([this](int s) { return slotPictureName(game_.card(s)); });
    connect(Card, &Board::slotClicked, this, [this](int slot) { Card_Click(static_cast<qint16>(slot)); });

    Label1 = place(new QLabel(QStringLiteral("積分"), client), 42, 380, 33, 15);
    Label1->setAlignment(Qt::AlignCenter);
    Text2 = place(new QLineEdit(client), 80, 378, 53, 19);
    mnuplay = place(new QPushButton(QStringLiteral("再玩"), client), 182, 368, 73, 35);
    mnuend = place(new QPushButton(QStringLiteral("結束"), client), 320, 368, 75, 35);
    Label2 = place(new QLabel(QStringLiteral("計時"), client), 464, 379, 27, 15);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Text1 = place(new QLineEdit(client), 500, 376, 53, 19);
    Text1->setAlignment(Qt::AlignCenter);
    QPalette white = Text1->palette();
    white.setColor(QPalette::Base, Qt::white);
    Text1->setPalette(white);
    // A screen reader names each display after its caption.
    Text2->setAccessibleName(Label1->text());
    Text1->setAccessibleName(Label2->text());

    for (QPushButton *button : {mnuplay, mnuend}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(mnuplay, &QPushButton::clicked, this, &MainWindow::mnuplay_Click);
    connect(mnuend, &QPushButton::clicked, this, &MainWindow::mnuend_Click);
    Card->setFocus();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Watches the client area for its first paint only: the slow preparations wait until the
    // window is up (measured in bench/README.md, "Where the start-up time goes", steps 1, 2 and 4).
    if (event->type() == QEvent::Paint && watched == centralWidget()) {
        watched->removeEventFilter(this);
        QTimer::singleShot(Timings::FirstPaintSettleMs, this, &MainWindow::prepareInBackground);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::prepareInBackground()
{
    // The preview turns the slots over from the first to the last.
    QList<int> previewFaces;
    for (int s = 0; s < SlotCount; ++s)
        previewFaces << game_.ccard(s);
    pictures_.startDecodingFaces(devicePixelRatioF(), previewFaces);
    if (pictures_.addLargerIconSizes()) {
        setWindowIcon(pictures_.icon);
        // The about window and the score board show the application's icon.
        QApplication::setWindowIcon(pictures_.icon);
    }
    // With the music off the synthesiser is not built until the music is turned on.
    if (music_.isMusicOn() && services_.prepareInBackground)
        services_.prepareInBackground();
}

void MainWindow::toggleMusic()
{
    music_.setMusicOn(!music_.isMusicOn());
    if (music_.isMusicOn() && services_.prepareInBackground)
        services_.prepareInBackground();
    if (services_.rememberMusic)
        services_.rememberMusic(music_.isMusicOn());
}

void MainWindow::buildMenu()
{
    mnu = menuBar()->addMenu(QStringLiteral("選項"));
    mnuplay1 = mnu->addAction(QStringLiteral("新遊戲"), this, &MainWindow::mnuplay1_Click);
    mnushow = mnu->addAction(QStringLiteral("排行榜"), this, &MainWindow::mnushow_Click);
    mnuabout = mnu->addAction(QStringLiteral("說明"), this, &MainWindow::mnuabout_Click);
    mnuend1 = mnu->addAction(QStringLiteral("結束"), this, &MainWindow::mnuend1_Click);
    // F10 opens the menu, as on Linux desktops; the items themselves carry no keys.
    connect(new QShortcut(Qt::Key_F10, this), &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(mnu->menuAction()); });
}

PictureId MainWindow::pictureFor(const SlotPicture &picture)
{
    switch (picture.kind) {
    case SlotPicture::Kind::Face:
        return PictureId::face(picture.number);
    case SlotPicture::Kind::Back:
        return PictureId::picture2(picture.number);
    case SlotPicture::Kind::Cleared:
        break;
    }
    return PictureId::picture2(PictureSets::ClearedElement);
}

CardSlot *MainWindow::slotWidget(int s) const
{
    return Card->slotWidget(s);
}

void MainWindow::showSlot(int s)
{
    // A screen reader hears the player's turns, not the deal's, the preview's
    // or the final reveal's 40 changes.
    Card->showPicture(s, pictureFor(game_.card(s)), game_.phase() == CardGame::Phase::Playing);
}

void MainWindow::Form_Load()
{
    if (!replayflag) {
        music_.firstStart();
        Timer3.setEnabled(true);
    }
    game_.deal(*services_.random);
    Card->resetCursor();
    Card->announce(previewNews());
    // A missing or unreadable score file is no news to the player: the table keeps what it held
    // (empty at the first load) and the game plays on.
    (void)loadScores(scoretable, scorePlace(), &linebuf);
    Timer2.setInterval(Timings::PreviewStepMs);
    Timer2.setEnabled(true);
}

void MainWindow::mnuplay_Click()
{
    game_.nextBack();
    replayflag = true;
    Timer1.setEnabled(false);
    Text1->clear();
    Text2->clear();
    Form_Load();
}

void MainWindow::Card_Click(qint16 s)
{
    if (!game_.takesClicks())
        return;
    game_.Card_Click(s, services_.timeOfDay());
}

void MainWindow::pairFound()
{
    Text2->setText(QString::number(game_.score()));
    Card->announce(pairNews(faceName(game_.ccard(game_.openslot(0))), game_.score()));
}

void MainWindow::boardCleared()
{
    Card->announce(boardClearedNews(game_.score(), game_.elapsedsecs()));
    QPointer<MainWindow> alive(this);
    services_.congratulate();
    if (!alive || exiting_)
        return;
    game_.reveal();
    EnterHighScore();
}

void MainWindow::EnterHighScore()
{
    QPointer<MainWindow> alive(this);
    const ScoreTable tableAtDeal = scoretable;
    const int rank = rankNewResult(scoretable, game_.score(), game_.elapsedsecs(), services_.askName);
    if (!alive || exiting_ || rank == NotRanked)
        return;
    ShowScoreBoard(rank);
    saveNewEntry(tableAtDeal, rank);
}

void MainWindow::saveNewEntry(const ScoreTable &tableAtDeal, int rank)
{
    // Another copy of the game may have saved since this deal read the file:
    // the save enters the result into what the file holds now.
    const NewResult result{scoretable.cell(rank, ScoreTable::NameColumn).toText(), game_.score(),
                           game_.elapsedsecs()};
    const SavedTable saved = saveNewResult(scorePlace(), tableAtDeal, result);
    const bool boardChanged = !saved.scoretable.sameCells(scoretable);
    scoretable = saved.scoretable;
    if (boardChanged && cscore && cscore->isVisible()) {
        cscore->fillFrom(scoretable);
        if (saved.rank != rank) {
            cscore->plainRow(rank);
            if (saved.rank != NotRanked)
                cscore->highlightRow(saved.rank);
        }
    }
    if (saved.failed && services_.showMessage) {
        const QString folder = QDir::toNativeSeparators(QFileInfo(services_.scoreFile).absolutePath());
        services_.showMessage(QStringLiteral("排行榜"), QStringLiteral("排行榜無法儲存到 ") + folder);
    }
}

ScoreFilePlace MainWindow::scorePlace() const
{
    return {services_.scoreFile, services_.scoreSeedFile};
}

void MainWindow::ShowScoreBoard(int row)
{
    ::ShowScoreBoard(cscore, scoretable, row);
    returnFocusOnClose(cscore, this);
}

void MainWindow::mnuabout_Click()
{
    if (!cabout) {
        cabout = new AboutWindow;
        returnFocusOnClose(cabout, this);
    }
    cabout->show();
    cabout->raise();
    cabout->activateWindow();
}

void MainWindow::Timer2_Timer()
{
    Timer2.setInterval(Timings::PreviewStepMs);
    game_.showPreviewFace();
    QPointer<MainWindow> alive(this);
    services_.previewWait([alive] { return !alive || alive->exiting_; });
    if (!alive || exiting_)
        return; // the program is ending: this step never finishes
    game_.finishPreviewStep();
    if (game_.phase() != CardGame::Phase::Preview) { // play starts: the clock takes over
        game_.startClock(services_.timeOfDay());
        Timer1.setEnabled(true);
        Timer1.setInterval(Timings::ClockTickMs);
        Timer2.setEnabled(false);
        Card->announce(clockStartedNews());
    }
}

void MainWindow::Timer1_Timer()
{
    Timer1.setInterval(Timings::ClockTickMs);
    Text1->setText(game_.clockTick(services_.timeOfDay()));
}

void MainWindow::Timer3_Timer()
{
    music_.pollEnd();
}

void MainWindow::mnuend_Click()
{
    exitProgram();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    Form_Unload();
}

void MainWindow::Form_Unload()
{
    exitProgram();
}

void MainWindow::exitProgram()
{
    if (exiting_)
        return; // closing our own window below comes back here
    services_.MMControl1->command(QStringLiteral("close"));
    exiting_ = true;
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);
    Timer3.setEnabled(false);
    delete cscore;
    delete cabout;
    hide();
    services_.quit();
}
