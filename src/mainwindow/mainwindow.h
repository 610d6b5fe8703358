// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/filedialog.h"
#include "common/messages.h"
#include "engine/gameview.h"
#include "engine/tgame.h"
#include "mainwindow/canvas.h"
#include "mainwindow/renderer.h"
#include "play/autoplay.h"
#include "play/boardcursor.h"
#include "play/gamehistory.h"
#include "play/requestqueue.h"
#include "sound/soundplayer.h"

class QAction;
class QKeyEvent;
class QObject;
class DelayDialog;
class TForm3;
class TForm5;
class TestRunWindow;
struct MenuSettings;
struct ReplayedGame;
namespace GameFile {
struct Game;
}

namespace Ui {
class TForm1;
}

// The game's window: the board on the left, the status panel on the right and
// the menus that hold every setting. It owns the game and is its only view.
//
// The handlers run what choosing a menu item runs. Qt has already set or
// toggled a checkable item's mark when its handler runs, so code that wants to
// choose an item calls trigger() on its action.
class TForm1 : public QMainWindow, public GameView {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The game the window shows; a test run plays its series on it.
    TGame& game() { return game_; }
    const TGame& game() const { return game_; }

    void UpdateStatus();
    void setTestWindow(TestRunWindow* window);
    void setHelpWindow(TForm5* form);
    void setAboutBox(TForm3* form);
    // The whole menu "Hra" and "Testovat úspěšnost...", locked while the test window is shown.
    void setTestMenusEnabled(bool enabled);

    // The off-screen board; the renderer composes every picture here first.
    QImage BufImage;
    // The record file's dialogs; each offers the name last chosen in it.
    TFileDialog SaveDialog1;
    TFileDialog OpenDialog1;
    // The dialogs of the game files, as those of the record.
    TFileDialog SaveGameDialog;
    TFileDialog OpenGameDialog;

    // The stone sound. The window owns its player; tests give it a fake.
    SoundPlayer& MediaPlayer1() { return *mediaPlayer_; }
    void setSoundPlayer(std::unique_ptr<SoundPlayer> player);
    // Longest wait for one stone's sound, whatever the player reports.
    static constexpr int MaxStoneWaitMs = 5000;

    void FormCreate();
    void FormClose();
    // "Nová hra", now or once the move in progress has ended.
    void Reset();
    void Image1MouseDown(Qt::MouseButton button, QPoint pos);
    void Image1MouseUp(Qt::MouseButton button, QPoint pos);
    // A key held down repeats: under "Klávesa" every repeat moves the
    // computer, as it always did, but a repeat never pauses or resumes
    // computers that move on their own.
    void FormKeyPress(QChar key, bool autoRepeat = false);
    // The sender's mark is set when it is a menu item; nothing else happens.
    void SetItemClick(QObject* sender);
    void clvsclClick(QObject* sender);
    void clvspcClick(QObject* sender);
    void pcvspcClick(QObject* sender);
    void PossibleCurClick();
    void PossibleOppClick();
    void Predloha1Click();
    void Predloha2Click();
    // "Předloha 3 – vysoký kontrast": redraws, as the other looks do.
    void Predloha3Click();
    void Zaznam1Click();
    void Uloitzznam1Click();
    void Nastzznam1Click();
    void Zvuk1Click();
    void Testovat1Click();
    void Pravidlahry1Click();
    void Pravidlahry2Click();
    void Odkazy1Click();
    void Oprogramu1Click();
    void Konec1Click();
    // "Zpět tah" takes back one step of a person: a move or a pass, and against
    // the computer also the computer's reply. "Znovu" puts back what it took.
    void Zpttah1Click();
    void Znovu1Click();
    void Vyznaitposledntah1Click();
    // "Po časové prodlevě...": asks for the delay, the one now offered first.
    void Poasovprodlev1Click();

    // "Způsob potvrzení": the mode is its checked radio item, and choosing
    // one takes effect at once. The delay of "Po časové prodlevě..." is
    // kept here, in milliseconds; a delay outside AutoPlay's bounds is
    // refused and the old one kept.
    Confirmation confirmation() const;
    void setConfirmation(Confirmation mode);
    int autoDelayMs() const;
    bool setAutoDelayMs(int ms);
    // A move of the computer on its own is pending: its timer runs.
    bool autoMovePending() const { return autoTimer_.isActive(); }
    // The cell of the keyboard's cursor, if it is shown on this board.
    std::optional<TGame::CellPos> cursorCell() const;
    // "Uložit partii…" and "Načíst partii…": the game with its moves in a GGF
    // file; a loaded game replaces the one on the board as a new game does.
    void Uloitpartii1Click();
    void Nastpartii1Click();
    // "Kopírovat zápis" and "Vložit zápis": an 8 x 8 game as a move string on
    // the clipboard.
    void Koprovatzpis1Click();
    void Vloitzpis1Click();
    // "Uložit nastavení" writes the menus and the window's place into the
    // settings file; "Obnovit výchozí nastavení" removes the file and sets the
    // menus as the program starts.
    void Uloitnastaven1Click();
    void Obnovitvchoznastaven1Click();

    // A turn, a stone's sound or the computer's search is under way; events
    // run inside it.
    bool moveInProgress() const { return requests_.moveInProgress(); }
    // The test window's start or stop: at once when no move is in progress,
    // otherwise once the move has ended (moveEnded), after the requests that
    // came before it.
    void afterMove(std::function<void()> request);

    bool IsChecked(MenuItem item) const override;
    void SetChecked(MenuItem item, bool checked) override;
    int BoardImageWidth() const override;
    void Draw(const TGame& game) override;
    void PlayStoneSound() override;
    void WaitStoneSound(const TGame& game) override;
    void SetGaugeMax(int max) override;
    void SetGaugePosition(int position) override;
    bool QuietRun() const override;
    // The search runs on a thread of its own while the window's events go on;
    // a new game, a close or a test run's start or stop gives it up.
    bool RunSearch(SearchControl& control, const std::function<void()>& work) override;

signals:
    // The move in progress has ended (a turn, or a stone's sound during a test
    // run), or a test run has: the requests that waited for it run now.
    void moveEnded();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Keys that a menu bar without an open menu would keep go to the board.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Request = RequestQueue::Kind;
    bool testRunning() const;

    // The menu item that holds a setting of the game or the renderer.
    QAction* actionOf(MenuItem item) const;
    void setUpWindow();
    void setUpMenus();
    void setUpLevelMenus();
    void connectHandlers();
    // A turn of the game; what was asked for while it ran is carried out before
    // the status panel shows its outcome.
    template <typename Turn> void takeTurn(Turn turn);
    bool computerToMove() const;
    void setGameTypeMenus(bool firstPlayer, bool skill1, bool skill2);
    BoardLook look() const;
    // The stone that carries the last-move dot, when the dot is shown: the
    // last stone that the game's moves placed.
    std::optional<TGame::CellPos> dottedStone(const TGame& game) const;
    void showHelp(const QString& page);
    void redraw();
    void newGame();
    void passTurn();
    // The game as one undo would return to it.
    GameHistory::Entry currentEntry();
    void stepThroughHistory(bool undo);
    void restoreEntry(GameHistory::Entry entry);
    bool historyAvailable() const;
    void updateHistoryActions();
    bool isHistoryShortcut(const QKeyEvent& event) const;
    // The settings file, when there is one, sets the menus before the first game.
    void takeSavedSettings();
    // The marks, and what the handlers of the game type and the sound do besides.
    void applyMenuSettings(const MenuSettings& settings);
    void loadGame(GameFile::Game game);
    void showReplayed(ReplayedGame replayed);
    void updateGameFileActions();
    // A key that produces a character, as FormKeyPress takes it.
    bool isCharacterKey(const QKeyEvent& event) const;

    // Keyboard play: the arrows move the cursor, Enter and Space set a stone
    // there in a person's turn, and the other keys go to FormKeyPress.
    // False for a key that is not the board's.
    bool boardKey(const QKeyEvent& event);
    static std::optional<BoardCursor::Step> cursorStep(const QKeyEvent& event);
    static bool isPlacingKey(const QKeyEvent& event);
    bool personToMove() const;
    void moveCursor(BoardCursor::Step step);
    void setStoneAtCursor();
    void setUpPlay();
    void setUpWindowKeys();
    void openMenuBar();

    // The computer's moves of its own. Whatever changes the game or the
    // mode asks here afresh: a move that was pending is given up, and a new
    // one armed if the game now wants one.
    void scheduleAutoMove();
    void giveUpAutoMove();
    void autoMoveDue();
    void autoMove(std::uint64_t ticket);
    void confirmationChosen();
    // A click on the board or a character key in computer against computer
    // moving on its own pauses or resumes it; true when it did.
    bool pausedOrResumed(bool autoRepeat);

    Ui::TForm1* ui;
    Canvas bufCanvas_;
    TGame game_;
    std::unique_ptr<SoundPlayer> mediaPlayer_;
    std::array<QAction*, MenuItemCount> items_{};
    TestRunWindow* testWindow_ = nullptr;
    TForm5* Form5 = nullptr;
    TForm3* Form3 = nullptr;
    RequestQueue requests_;
    GameHistory history_;
    // The player whom the turn line names; it keeps its text at the end of a game.
    std::uint8_t shownTurn_ = 0;
    bool centred_ = false;
    BoardCursor cursor_;
    AutoPlay autoPlay_;
    QTimer autoTimer_;
    // The test window's start or stop is being carried out.
    int testRequests_ = 0;
    DelayDialog* delayDialog_ = nullptr;
    // Where the settings file puts the window when it is first shown, and what
    // the start-up has to tell then.
    std::optional<QPoint> savedPosition_;
    std::optional<MessageRequest> startupNote_;
};
