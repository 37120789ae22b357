// The game's one main window: the board, displays, commands, timers and music.
#pragma once

#include "aboutwindow.h"
#include "cardgame.h"
#include "gametimer.h"
#include "musicplayer.h"
#include "picturesets.h"
#include "scoreboard.h"
#include "scorefileplace.h"
#include "scoretable.h"
#include "services.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

class Board;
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
    // Ctrl+M: the music off or on again, at once, and the choice remembered for the next run.
    void toggleMusic();

    void ShowScoreBoard(int row);
    void EnterHighScore();

    // Read access for the tests and the soak driver.
    const CardGame &game() const { return game_; }
    const ScoreTable &scores() const { return scoretable; }
    const PictureSets &pictures() const { return pictures_; }
    CardSlot *slotWidget(int s) const;
    Board *board() const { return Card; }
    QWidget *clientArea() const { return centralWidget(); }
    GameTimer &timer1() { return Timer1; }
    GameTimer &timer2() { return Timer2; }
    GameTimer &timer3() { return Timer3; }
    bool isMusicOn() const { return music_.isMusicOn(); }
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
    void pairFound();
    void boardCleared();
    void saveNewEntry(const ScoreTable &tableAtDeal, int rank);
    ScoreFilePlace scorePlace() const;
    void Form_Unload();
    void exitProgram();
    void prepareInBackground();
    static PictureId pictureFor(const SlotPicture &picture);

    PictureSets pictures_;
    Services services_;
    CardGame game_;
    MusicPlayer music_;
    ScoreTable scoretable;
    // The last line the score file gave when it was loaded. Nothing reads it: it is kept as the
    // load's named buffer so that a debugger shows where a damaged file stopped being read.
    QString linebuf;
    // Set by the first play again: the music starts only with the first load.
    bool replayflag = false;
    bool exiting_ = false;

    // The controls keep the game's design names; each one's role is beside it.
    Board *Card = nullptr;                    // the 40 card slots, 5 rows of 8, and the keyboard's cursor
    QLabel *Label1 = nullptr;                 // caption "積分" of the score display
    QLineEdit *Text2 = nullptr;               // score display, left of the time display
    QPushButton *mnuplay = nullptr;           // the "再玩" (play again) push button
    QPushButton *mnuend = nullptr;            // the "結束" (exit) push button
    QLabel *Label2 = nullptr;                 // caption "計時" of the time display
    QLineEdit *Text1 = nullptr;               // time display, bottom right
    QMenu *mnu = nullptr;                     // the "選項" (options) menu
    QAction *mnuplay1 = nullptr;              // its "新遊戲" (new game) item: play again
    QAction *mnushow = nullptr;               // its "排行榜" item: the high-score table
    QAction *mnuabout = nullptr;              // its "說明" item: the about window
    QAction *mnuend1 = nullptr;               // its "結束" item: exit

    // The timers run from the game's phase: Timer2 during the preview, Timer1 from its end.
    GameTimer Timer1; // the clock: one tick a second updates the time display
    GameTimer Timer2; // the preview: each tick shows the next card for a moment
    GameTimer Timer3; // the music's end poll: a finished tune gives way to the next

    QPointer<ScoreBoard> cscore;
    QPointer<AboutWindow> cabout;
};
