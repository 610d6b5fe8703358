#pragma once

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <array>
#include <deque>
#include <memory>
#include <optional>

#include "common/filedialog.h"
#include "engine/gameview.h"
#include "engine/tgame.h"
#include "mainwindow/canvas.h"
#include "mainwindow/gamehistory.h"
#include "mainwindow/renderer.h"
#include "mainwindow/soundplayer.h"

class QAction;
class QObject;
class TForm3;
class TForm5;
class TForm6;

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

    TGame& Game() { return game_; }
    const TGame& Game() const { return game_; }

    void UpdateStatus();
    void SetTestWindow(TForm6* form);
    void SetHelpWindow(TForm5* form);
    void SetAboutBox(TForm3* form);
    // The whole menu "Hra" and "Testovat úspěšnost...", locked while the test window is shown.
    void SetTestMenusEnabled(bool enabled);

    Ui::TForm1* ui;
    // The off-screen board; the renderer composes every picture here first.
    QImage BufImage;
    // The record file's dialogs; each offers the name last chosen in it.
    TFileDialog SaveDialog1;
    TFileDialog OpenDialog1;

    // The stone sound. The window owns its player; tests give it a fake.
    SoundPlayer& MediaPlayer1() { return *mediaPlayer_; }
    void SetSoundPlayer(std::unique_ptr<SoundPlayer> player);
    // Longest wait for one stone's sound, whatever the player reports.
    static constexpr int MaxStoneWaitMs = 5000;

    void FormCreate();
    void FormClose();
    void Reset();
    void Image1MouseDown(Qt::MouseButton button, QPoint pos);
    void Image1MouseUp(Qt::MouseButton button, QPoint pos);
    void FormKeyPress(QChar key);
    // The sender's mark is set when it is a menu item; nothing else happens.
    void SetItemClick(QObject* sender);
    void clvsclClick(QObject* sender);
    void clvspcClick(QObject* sender);
    void pcvspcClick(QObject* sender);
    void PossibleCurClick();
    void PossibleOppClick();
    void Predloha1Click();
    void Predloha2Click();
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

    // A new game, a pass, an undo, a redo or a close asked for while a move
    // waits for its stone sound is put off; this carries it out once no move is
    // in progress.
    // Reset is thus "a new game, now or after the move" for any caller.
    void RunDeferredRequests();
    // A turn or a stone's sound is under way; events run inside it.
    bool moveInProgress() const { return turnDepth_ > 0 || stoneWaitDepth_ > 0; }

    bool IsChecked(MenuItem item) const override;
    void SetChecked(MenuItem item, bool checked) override;
    int BoardImageWidth() const override;
    void Draw(const TGame& game) override;
    void PlayStoneSound() override;
    void WaitStoneSound(const TGame& game) override;
    void SetGaugeMax(int max) override;
    void SetGaugePosition(int position) override;
    bool QuietRun() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The menu item that holds a setting of the game or the renderer.
    QAction* Item(MenuItem item) const;
    void setUpWindow();
    void setUpMenus();
    void connectHandlers();
    // A turn of the game; what was asked for while it ran is carried out before
    // the status panel shows its outcome.
    template <typename Turn> void takeTurn(Turn turn);
    void setGameTypeMenus(bool firstPlayer, bool skill1, bool skill2);
    BoardLook look() const;
    // The stone that carries the last-move dot, when the dot is shown.
    std::optional<TGame::CellPos> dottedStone() const;
    void showHelp(const QString& page);
    void redraw();
    bool closeMustWait() const;
    void passTurn();
    // The game as one undo would return to it.
    GameHistory::Entry currentEntry();
    // Files the step from the given state, when it changed the game.
    void noteStep(GameHistory::Entry before);
    enum class Deferred { Pass, Undo, Redo };
    // An undo or a redo, put off while a move is in progress.
    void stepThroughHistory(Deferred direction);
    void restoreEntry(GameHistory::Entry entry);
    bool historyAvailable() const;
    void updateHistoryActions();
    bool isHistoryShortcut(const QKeyEvent& event) const;
    // The cell that was empty when the running turn began and holds a stone now.
    void findPlacedStone();

    Canvas bufCanvas_;
    TGame game_;
    std::unique_ptr<SoundPlayer> mediaPlayer_;
    std::array<QAction*, MenuItemCount> items_{};
    TForm6* Form6 = nullptr;
    TForm5* Form5 = nullptr;
    TForm3* Form3 = nullptr;
    int turnDepth_ = 0;
    int stoneWaitDepth_ = 0;
    bool resetPending_ = false;
    std::deque<Deferred> deferred_;
    GameHistory history_;
    // The last stone placed in this game, for the last-move dot.
    std::optional<TGame::CellPos> lastStone_;
    // The board as the outermost running turn found it.
    std::optional<TBoard> turnStart_;
    bool closePending_ = false;
    bool centred_ = false;
};
