// The game's one main window: the board, the displays, the buttons and the menu, and the commands.
#include "mainwindow.h"

#include "aboutwindow.h"
#include "backgroundmusic.h"
#include "board.h"
#include "firstpaint.h"
#include "focusreturn.h"
#include "highscoreflow.h"
#include "menufocus.h"
#include "musickey.h"
#include "playsession.h"
#include "windowcontrols.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

namespace {

const QColor WindowColour(255, 224, 192);

} // namespace

MainWindow::MainWindow(PictureSets pictures, Services services)
    : pictures_(std::move(pictures)),
      congratulationBox_(std::move(services.congratulate)),
      quit_(std::move(services.quit)),
      session_(new PlaySession(std::move(services.play), this)),
      highScores_(new HighScoreFlow(std::move(services.scores), this)),
      music_(new BackgroundMusic(std::move(services.music), this))
{
    setWindowTitle(QStringLiteral("Duomori"));
    setWindowIcon(pictures_.icon);
    buildMenu();
    buildClientArea();
    connectPieces();
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
}

MainWindow::~MainWindow()
{
    delete about_;
}

void MainWindow::buildClientArea()
{
    auto *client = new QWidget(this);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, WindowColour);
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    // The slow preparations wait until the window is up (bench/README.md, "Where the start-up
    // time goes", steps 1, 2 and 4).
    afterFirstPaint(client, [this] { prepareAfterFirstPaint(); });

    // First in the Tab order, the board holds the focus at start, so no text
    // box shows a cursor and no button reacts to a stray key.
    board_ = new Board(pictures_, client);
    board_->move(8, 8);
    const QLabel *scoreCaption = fixedCaption(QStringLiteral("積分"), {42, 380, 33, 15}, Qt::AlignCenter, client);
    scoreDisplay_ = fixedDisplay({80, 378, 53, 19}, scoreCaption, client);
    QPushButton *playAgainButton = fixedButton(QStringLiteral("再玩"), {182, 368, 73, 35}, client);
    QPushButton *exitButton = fixedButton(QStringLiteral("結束"), {320, 368, 75, 35}, client);
    const QLabel *timeCaption = fixedCaption(QStringLiteral("計時"), {464, 379, 27, 15}, Qt::AlignLeft | Qt::AlignVCenter, client);
    timeDisplay_ = fixedDisplay({500, 376, 53, 19}, timeCaption, client);
    timeDisplay_->setAlignment(Qt::AlignCenter);
    QPalette white = timeDisplay_->palette();
    white.setColor(QPalette::Base, Qt::white);
    timeDisplay_->setPalette(white);
    connect(playAgainButton, &QPushButton::clicked, this, &MainWindow::playAgain);
    connect(exitButton, &QPushButton::clicked, this, &MainWindow::exitGame);
    board_->setFocus();
}

void MainWindow::buildMenu()
{
    QMenu *options = menuBar()->addMenu(QStringLiteral("選項"));
    options->addAction(QStringLiteral("新遊戲"), this, &MainWindow::playAgain);
    options->addAction(QStringLiteral("排行榜"), this, &MainWindow::showHighScores);
    options->addAction(QStringLiteral("說明"), this, &MainWindow::showAbout);
    options->addAction(QStringLiteral("結束"), this, &MainWindow::exitGame);
    // F10 opens the menu, as on Linux desktops, and Esc gives the keys back; the items themselves
    // carry no keys.
    connect(new QShortcut(Qt::Key_F10, this), &QShortcut::activated, this,
            [this, options] { menuBar()->setActiveAction(options->menuAction()); });
    returnFocusOnEscape(options);
}

void MainWindow::connectPieces()
{
    // A turn goes from the board to the session, and comes back as the picture it turned up.
    connect(board_, &Board::slotClicked, session_, &PlaySession::Card_Click);
    connect(session_, &PlaySession::slotShown, board_, &Board::showPicture);
    connect(session_, &PlaySession::dealt, board_, &Board::resetCursor);
    connect(session_, &PlaySession::news, board_, &Board::announce);
    connect(session_, &PlaySession::pairFound, scoreDisplay_,
            [this](int, int score) { scoreDisplay_->setText(QString::number(score)); });
    connect(session_, &PlaySession::clockShown, timeDisplay_, &QLineEdit::setText);
    connect(session_, &PlaySession::won, this, &MainWindow::congratulate);
    connect(highScores_, &HighScoreFlow::boardShown, this, [this](QWidget *board) { returnFocusOnClose(board, this); });
    // Ctrl+M works wherever the focus is in the game's windows, the preview included, and adds
    // nothing to the menu.
    installMusicKey(this, [this] { music_->toggle(); });
}

void MainWindow::load()
{
    music_->start();
    session_->deal();
    highScores_->LoadScoreFile();
    session_->startPreview();
}

void MainWindow::playAgain()
{
    session_->playAgain();
    timeDisplay_->clear();
    scoreDisplay_->clear();
    load();
}

void MainWindow::congratulate(qint16 score, qint32 elapsedsecs)
{
    // The box runs an event loop: the program may end while it is open.
    QPointer<MainWindow> alive(this);
    congratulationBox_();
    if (!alive || exiting_)
        return;
    session_->reveal();
    highScores_->EnterHighScore(score, elapsedsecs);
}

void MainWindow::showHighScores()
{
    highScores_->ShowScoreBoard(0);
}

void MainWindow::showAbout()
{
    showAboutWindow(about_);
    returnFocusOnClose(about_, this);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    exitGame();
}

void MainWindow::exitGame()
{
    if (exiting_)
        return; // closing our own window below comes back here
    music_->close();
    exiting_ = true;
    session_->end();
    highScores_->end();
    delete about_;
    hide();
    quit_();
}

void MainWindow::prepareAfterFirstPaint()
{
    pictures_.startDecodingFaces(devicePixelRatioF(), session_->facesInPreviewOrder());
    if (pictures_.addLargerIconSizes()) {
        setWindowIcon(pictures_.icon);
        // The about window and the score board show the application's icon.
        QApplication::setWindowIcon(pictures_.icon);
    }
    // With the music off the synthesiser is not built until the music is turned on.
    music_->prepareDevice();
}
