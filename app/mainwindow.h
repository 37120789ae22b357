// The game's one main window: the board, the displays, the buttons and the menu, and the commands.
#pragma once

#include "picturesets.h"
#include "services.h"

#include <QMainWindow>
#include <QPointer>

class AboutWindow;
class BackgroundMusic;
class Board;
class HighScoreFlow;
class PlaySession;
class QLineEdit;

// Lays out the window, runs its commands and exit, and connects the pieces that make the game:
// the play session (the deal, its preview and clock), the high scores and the background music.
// Each tells the window what happened; the window only shows it.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 583;
    static constexpr int ClientHeight = 409;

    MainWindow(PictureSets pictures, Services services);
    ~MainWindow() override;

    // The load sequence, at start and for every new deal: the music (it starts at the first
    // deal only), the deal, the score file, the preview.
    void load();

    // The commands: 再玩 and 新遊戲, 排行榜, 說明, and 結束 (also closing the window).
    void playAgain();
    void showHighScores();
    void showAbout();
    void exitGame();

    // The pieces the window connects.
    PlaySession &session() const { return *session_; }
    HighScoreFlow &highScores() const { return *highScores_; }
    BackgroundMusic &music() const { return *music_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildClientArea();
    void buildMenu();
    void connectPieces();
    void congratulate(qint16 score, qint32 elapsedsecs);
    void prepareAfterFirstPaint();

    PictureSets pictures_;
    std::function<void()> congratulationBox_;
    std::function<void()> quit_;
    PlaySession *session_;
    HighScoreFlow *highScores_;
    BackgroundMusic *music_;
    bool exiting_ = false;

    Board *board_ = nullptr;
    QLineEdit *scoreDisplay_ = nullptr;
    QLineEdit *timeDisplay_ = nullptr;
    QPointer<AboutWindow> about_;
};
