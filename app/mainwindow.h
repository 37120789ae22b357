// The game's one main window: the board, displays, commands, timers and music.
#pragma once

#include "aboutwindow.h"
#include "cardgame.h"
#include "gametimer.h"
#include "musicplayer.h"
#include "picturesets.h"
#include "scoreboard.h"
#include "scoretable.h"
#include "services.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <array>

class CardSlot;
class QAction;
class QMenu;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 583;
    static constexpr int ClientHeight = 409;

    MainWindow(PictureSets pictures, Services services);
    ~MainWindow() override;

    // The load sequence: music (first time only), deal, score file, preview.
    void Form_Load();

    // Slot clicks, commands and timer ticks, as the controls deliver them.
    void Card_Click(qint16 s);
    void mnuplay_Click();
    void mnuplay1_Click() { mnuplay_Click(); }
    void mnushow_Click() { ShowScoreBoard(0); }
    void mnuabout_Click();
    void mnuend_Click();
    void mnuend1_Click() { mnuend_Click(); }
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();

    void ShowScoreBoard(int row);
    void EnterHighScore();

    // Read access for the tests and the soak driver.
    const CardGame &game() const { return game_; }
    const ScoreTable &scores() const { return scoretable; }
    const PictureSets &pictures() const { return pictures_; }
    CardSlot *slotWidget(int s) const { return Card[s]; }
    QWidget *clientArea() const { return centralWidget(); }
    GameTimer &timer1() { return Timer1; }
    GameTimer &timer2() { return Timer2; }
    GameTimer &timer3() { return Timer3; }
    QLineEdit *scoreDisplay() const { return Text2; }
    QLineEdit *timeDisplay() const { return Text1; }
    QMenu *optionsMenu() const { return mnu; }
    QPushButton *playAgainButton() const { return mnuplay; }
    QPushButton *exitButton() const { return mnuend; }
    ScoreBoard *scoreBoard() const { return cscore; }
    AboutWindow *aboutWindow() const { return cabout; }
    bool isExiting() const { return exiting_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildClientArea();
    void buildMenu();
    void showSlot(int s);
    void boardCleared();
    void Form_Unload();
    void exitProgram();
    void prepareInBackground();
    const QPixmap &pixmapFor(const SlotPicture &picture);

    PictureSets pictures_;
    Services services_;
    CardGame game_;
    MusicPlayer music_;
    ScoreTable scoretable;
    QString linebuf;
    bool replayflag = false;
    bool exiting_ = false;

    std::array<CardSlot *, SlotCount> Card{};
    QLabel *Label1 = nullptr;
    QLineEdit *Text2 = nullptr;
    QPushButton *mnuplay = nullptr;
    QPushButton *mnuend = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QMenu *mnu = nullptr;
    QAction *mnuplay1 = nullptr;
    QAction *mnushow = nullptr;
    QAction *mnuabout = nullptr;
    QAction *mnuend1 = nullptr;

    GameTimer Timer1;
    GameTimer Timer2;
    GameTimer Timer3;

    QPointer<ScoreBoard> cscore;
    QPointer<AboutWindow> cabout;
};
