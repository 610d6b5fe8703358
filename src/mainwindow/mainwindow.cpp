// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow/mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>
#include <QThread>
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "common/centre.h"
#include "common/formfont.h"
#include "common/messages.h"
#include "common/picturelabel.h"
#include "common/textfile.h"
#include "dialogs/aboutbox.h"
#include "dialogs/helpwindow.h"
#include "engine/levels.h"
#include "engine/notation/cellname.h"
#include "engine/search/judge.h"
#include "engine/search/search.h"
#include "mainwindow/analyst.h"
#include "mainwindow/delaydialog.h"
#include "mainwindow/gamefile.h"
#include "mainwindow/menusettings.h"
#include "mainwindow/movelistwindow.h"
#include "mainwindow/recordfile.h"
#include "mainwindow/searchthread.h"
#include "mainwindow/settingsfile.h"
#include "mainwindow/shownboard.h"
#include "mainwindow/testrunwindow.h"
#include "play/replay.h"
#include "ui_mainwindow.h"

namespace {
// Marks a wait inside a move: for a stone's sound, or for the computer's
// search. Outside a turn of the window (a test run's move) its end may be the
// end of the move: that is told from the event loop, after the next wait of
// the move, if any, has begun.
class MoveWait {
public:
    // Reads the turn depth once, at construction, so the destructor answers for the place where
    // the wait began and not for whatever runs by its end.
    MoveWait(RequestQueue& requests, RequestQueue::Part part, TForm1& form)
        : scope_(requests, part), inTurn_(requests.depth(RequestQueue::Part::Turn) > 0), form_(form)
    {
    }
    ~MoveWait()
    {
        // The call is queued, not direct: the scope_ member is released only after this body, so
        // moveEnded finds this wait already closed. Within a turn nothing is sent, because
        // takeTurn emits moveEnded itself.
        if (!inTurn_) QMetaObject::invokeMethod(&form_, &TForm1::moveEnded, Qt::QueuedConnection);
    }
    // A copy would hold the scope a second time and could announce the end of the same wait twice.
    MoveWait(const MoveWait&) = delete;
    MoveWait& operator=(const MoveWait&) = delete;

private:
    RequestQueue::Scope scope_;
    bool inTurn_;
    TForm1& form_;
};

// Asked for when the window is made, once the language's texts are installed.
QString recordFilter()
{
    // A filter is a list of pairs, the shown name and its pattern, all separated by a bar. This
    // one holds one pair, gameFilter two.
    return QCoreApplication::translate("TForm1", "Textový soubor") +
           QStringLiteral("|tumbrik*.txt");
}

QString gameFilter()
{
    return QCoreApplication::translate("TForm1", "Partie GGF") + QStringLiteral("|*.ggf|") +
           QCoreApplication::translate("TForm1", "Všechny soubory") + QStringLiteral("|*");
}

QString turnLine(unsigned player)
{
    return QCoreApplication::translate("TForm1", "Na řadě je hráč %1").arg(QString::number(player));
}

// Tournament rules pass for a side without a move; the line says who had none.
QString statusLine(const TGame& game, unsigned shownTurn)
{
    if (!game.ForcedPass()) return turnLine(shownTurn);
    return QCoreApplication::translate("TForm1", "Hráč %1 nemá tah, hraje hráč %2")
        .arg(QString::number(raw(game.lastMove()->player)), QString::number(game.CurrentPlayer));
}

// The status panel's fixed width holds the turn line in the form's font; a
// longer line (a pass named in English, say) takes a smaller size, never two lines.
void setOneLine(QLabel* label, const QString& text)
{
    int size = 11;
    while (size > 7 && QFontMetrics(formFont(size)).horizontalAdvance(text) > label->width())
        --size;
    label->setFont(formFont(size));
    label->setText(text);
}

// Every value other than the two wins gives the text of a draw, an open game's included, so
// UpdateStatus returns on an open result before it calls this.
QString resultText(std::uint8_t result)
{
    switch (static_cast<GameResult>(result)) {
    case GameResult::FirstWins:
        return QCoreApplication::translate("TForm1", "Zvítězil hráč 1");
    case GameResult::SecondWins:
        return QCoreApplication::translate("TForm1", "Zvítězil hráč 2");
    default:
        return QCoreApplication::translate("TForm1", "Remíza");
    }
}
} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), BufImage(BoardImageWidthPx, BoardImageWidthPx, QImage::Format_RGB32),
      SaveDialog1(TFileDialog::Mode::Save, this), OpenDialog1(TFileDialog::Mode::Open, this),
      SaveGameDialog(TFileDialog::Mode::Save, this), OpenGameDialog(TFileDialog::Mode::Open, this),
      ui(new Ui::TForm1), bufCanvas_(BufImage), game_(*this), mediaPlayer_(makeSoundPlayer()),
      requests_([this](const RequestQueue::Action& run) { showingErrors(this, run); }),
      analyst_(std::make_unique<Analyst>())
{
    ui->setupUi(this);
    // A close waits for a test run until its report is written.
    requests_.setCloseHeld([this] { return testWindow_ && testWindow_->runActive(); });
    SaveDialog1.Filter = recordFilter();
    OpenDialog1.Filter = recordFilter();
    SaveGameDialog.Filter = gameFilter();
    SaveGameDialog.DefaultExt = QStringLiteral("ggf");
    OpenGameDialog.Filter = gameFilter();
    setUpWindow();
    setUpMenus();
    connectHandlers();
    setUpPlay();
    connect(this, &TForm1::moveEnded, this, [this] {
        requests_.runWaiting();
        updateHistoryActions();
    });
    FormCreate();
}

TForm1::~TForm1()
{
    // The player is closed before the widgets go.
    mediaPlayer_->Close();
    delete ui;
}

// Closes the old player before it is replaced. The new one is not opened here, even when the sound
// is marked as on; a later applyMenuSettings or Zvuk1Click does that.
void TForm1::setSoundPlayer(std::unique_ptr<SoundPlayer> player)
{
    mediaPlayer_->Close();
    mediaPlayer_ = std::move(player);
}

// Gives the window a title bar with minimise and close but no maximise button, in keeping with the
// fixed size that the layout then enforces. The two player pictures are set as functions of the
// pixel ratio, so each can be made anew for a screen of another scale.
void TForm1::setUpWindow()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui->centralwidget->setFont(formFont());
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui->Image2->setSource([](qreal ratio) {
        return crispImage(QImage(QStringLiteral(":/icons/player1.xpm")), ratio);
    });
    ui->Image3->setSource([](qreal ratio) {
        return crispImage(QImage(QStringLiteral(":/icons/player2.xpm")), ratio);
    });
}

void TForm1::setUpMenus()
{
    const std::pair<MenuItem, QAction*> items[] = {
        {MenuItem::N8x8, ui->N8x8},
        {MenuItem::N10x10, ui->N10x10},
        {MenuItem::N12x12, ui->N12x12},
        {MenuItem::clvscl, ui->clvscl},
        {MenuItem::clvspc, ui->clvspc},
        {MenuItem::pcvspc, ui->pcvspc},
        {MenuItem::ClStart, ui->ClStart},
        {MenuItem::PcStart, ui->PcStart},
        {MenuItem::RandomStart, ui->RandomStart},
        {MenuItem::Zaznam1, ui->Zaznam1},
        {MenuItem::Zvuk1, ui->Zvuk1},
        {MenuItem::Predloha1, ui->Predloha1},
        {MenuItem::Predloha2, ui->Predloha2},
        {MenuItem::Predloha3, ui->Predloha3},
        {MenuItem::PossibleCur, ui->PossibleCur},
        {MenuItem::PossibleOpp, ui->PossibleOpp},
        {MenuItem::Koneckdyhrnemethnout1, ui->Koneckdyhrnemethnout1},
        {MenuItem::Turnajovpravidla1, ui->Turnajovpravidla1},
    };
    for (const auto& [item, action] : items)
        items_[static_cast<std::size_t>(item)] = action;

    const std::initializer_list<QAction*> groups[] = {
        {ui->N8x8, ui->N10x10, ui->N12x12},
        {ui->clvscl, ui->clvspc, ui->pcvspc},
        {ui->ClStart, ui->PcStart, ui->RandomStart},
        {ui->Automaticky1, ui->Klvesa1, ui->Poasovprodlev1},
        {ui->Predloha1, ui->Predloha2, ui->Predloha3},
        {ui->Koneckdyhrnemethnout1, ui->Turnajovpravidla1},
    };
    for (const auto& members : groups) {
        auto* group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        for (QAction* action : members)
            group->addAction(action);
    }
    setUpLevelMenus();
    menuBar()->installEventFilter(this);
    ui->Znovu1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    updateHistoryActions();
    // Alt+F4 is the shortcut of "Konec" alone. Qt ignores the shortcuts inside a
    // disabled menu, so it does nothing while "Hra" is locked; the close box still closes.
    ui->Konec1->setShortcutContext(Qt::WindowShortcut);
}

// Each "Obtížnost Počítače" menu holds one radio item per level, level 1 first.
void TForm1::setUpLevelMenus()
{
    for (const unsigned computer : {1u, 2u}) {
        const QList<QAction*> levels = (computer == 1 ? ui->Skill1 : ui->Skill2)->actions();
        auto* group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        // The loop is bounded by the number of levels and by the items the menu really has. Level
        // 1 sits at index 0, so level 3 takes the action at index 2.
        for (unsigned level = 1; level <= LevelCount && level <= unsigned(levels.size()); ++level) {
            QAction* action = levels[int(level) - 1];
            items_[static_cast<std::size_t>(levelItem(computer, level))] = action;
            group->addAction(action);
            connect(action, &QAction::triggered, this, [this, action] { SetItemClick(action); });
        }
    }
}

void TForm1::connectHandlers()
{
    connect(ui->Image1, &TBoardImage::mousePressed, this, &TForm1::Image1MouseDown);
    connect(ui->Image1, &TBoardImage::mouseReleased, this, &TForm1::Image1MouseUp);

    connect(ui->Novhra1, &QAction::triggered, this, &TForm1::Reset);
    connect(ui->Zpttah1, &QAction::triggered, this, &TForm1::Zpttah1Click);
    connect(ui->Znovu1, &QAction::triggered, this, &TForm1::Znovu1Click);
    for (QAction* action :
         {ui->N8x8, ui->N10x10, ui->N12x12, ui->ClStart, ui->PcStart, ui->RandomStart,
          ui->Automaticky1, ui->Klvesa1, ui->Koneckdyhrnemethnout1, ui->Turnajovpravidla1})
        connect(action, &QAction::triggered, this, [this, action] { SetItemClick(action); });
    connect(ui->clvscl, &QAction::triggered, this, [this] { clvsclClick(ui->clvscl); });
    connect(ui->clvspc, &QAction::triggered, this, [this] { clvspcClick(ui->clvspc); });
    connect(ui->pcvspc, &QAction::triggered, this, [this] { pcvspcClick(ui->pcvspc); });
    connect(ui->Konec1, &QAction::triggered, this, &TForm1::Konec1Click);

    connect(ui->Zaznam1, &QAction::triggered, this, &TForm1::Zaznam1Click);
    connect(ui->Nastzznam1, &QAction::triggered, this, &TForm1::Nastzznam1Click);
    connect(ui->Uloitzznam1, &QAction::triggered, this, &TForm1::Uloitzznam1Click);
    connect(ui->Testovat1, &QAction::triggered, this, &TForm1::Testovat1Click);
    connect(ui->Uloitpartii1, &QAction::triggered, this, &TForm1::Uloitpartii1Click);
    connect(ui->Nastpartii1, &QAction::triggered, this, &TForm1::Nastpartii1Click);
    connect(ui->Koprovatzpis1, &QAction::triggered, this, &TForm1::Koprovatzpis1Click);
    connect(ui->Vloitzpis1, &QAction::triggered, this, &TForm1::Vloitzpis1Click);
    connect(ui->Uloitnastaven1, &QAction::triggered, this, &TForm1::Uloitnastaven1Click);
    connect(ui->Obnovitvchoznastaven1, &QAction::triggered, this,
            &TForm1::Obnovitvchoznastaven1Click);

    connect(ui->Predloha1, &QAction::triggered, this, &TForm1::Predloha1Click);
    connect(ui->Predloha2, &QAction::triggered, this, &TForm1::Predloha2Click);
    connect(ui->Predloha3, &QAction::triggered, this, &TForm1::Predloha3Click);
    connect(ui->Image1, &TBoardImage::pixelRatioChanged, this, &TForm1::redraw);
    connect(ui->PossibleCur, &QAction::triggered, this, &TForm1::PossibleCurClick);
    connect(ui->PossibleOpp, &QAction::triggered, this, &TForm1::PossibleOppClick);
    connect(ui->Vyznaitposledntah1, &QAction::triggered, this, &TForm1::Vyznaitposledntah1Click);
    connect(ui->Zvuk1, &QAction::triggered, this, &TForm1::Zvuk1Click);

    connect(ui->Poradittah1, &QAction::triggered, this, &TForm1::Poradittah1Click);
    connect(ui->Prbhhry1, &QAction::triggered, this, &TForm1::Prbhhry1Click);
    connect(ui->Hodnocenitah1, &QAction::triggered, this, &TForm1::Hodnocenitah1Click);

    connect(ui->Pravidlahry1, &QAction::triggered, this, &TForm1::Pravidlahry1Click);
    connect(ui->Pravidlahry2, &QAction::triggered, this, &TForm1::Pravidlahry2Click);
    connect(ui->Odkazy1, &QAction::triggered, this, &TForm1::Odkazy1Click);
    connect(ui->Oprogramu1, &QAction::triggered, this, &TForm1::Oprogramu1Click);
}

void TForm1::FormCreate()
{
    clvspcClick(this);
    takeSavedSettings();
    // The window keeps a core of its own; a machine of one searches on it.
    game_.setSearchThreads(std::max(1u, search::Searcher::maxThreads() - 1));
    game_.Init();
    UpdateStatus();
    updateGameFileActions();
    // "Hodnocení tahů" kept in the settings file shows from the first position.
    gameChanged();
}

QAction* TForm1::actionOf(MenuItem item) const
{
    // The array is indexed by the enumerator's value; at() throws for a value beyond the last item
    // instead of reading past the end.
    return items_.at(static_cast<std::size_t>(item));
}

void TForm1::setTestWindow(TestRunWindow* window)
{
    testWindow_ = window;
}

void TForm1::setHelpWindow(TForm5* form)
{
    Form5 = form;
}

void TForm1::setAboutBox(TForm3* form)
{
    Form3 = form;
}

// False until a test window has been set, so the window also works without one.
bool TForm1::testRunning() const
{
    return testWindow_ && testWindow_->Running();
}

void TForm1::setTestMenusEnabled(bool enabled)
{
    ui->Hra1->menuAction()->setEnabled(enabled);
    ui->Testovat1->setEnabled(enabled);
    // A loaded game would replace the one that the test window plays.
    ui->Nastpartii1->setEnabled(enabled);
    updateHistoryActions();
    gameChanged();
}

void TForm1::UpdateStatus()
{
    // Once the game is over tournament rules give the empty cells to the winner.
    ui->StaticText1->setText(QString::number(game_.FinalCount(1)));
    ui->StaticText2->setText(QString::number(game_.FinalCount(2)));
    if (!game_.Busy) {
        shownTurn_ = game_.CurrentPlayer;
        setOneLine(ui->StaticText3, statusLine(game_, shownTurn_));
        return;
    }
    if (game_.Result == raw(GameResult::Open)) return;
    const QString text =
        tr("Konec hry. Výsledný stav na konci :") + QLatin1Char('\r') + resultText(game_.Result);
    // The caption is the program's own English word, in every language.
    Messages::show(MessageKind::Confirmation, QStringLiteral("Confirm"), text, this);
}

// Goes through the queue because the click can arrive from the event pumping inside a stone's wait
// or a search, where replacing the game would pull it from under the running move.
void TForm1::Reset()
{
    requests_.add(Request::NewGame, [this] { newGame(); });
}

void TForm1::newGame()
{
    analyst_->cancel();
    game_.NewGame();
    history_.clear();
    gameChanged();
    game_.Draw();
    updateHistoryActions();
    UpdateStatus();
    autoPlay_.resume();
    scheduleAutoMove();
}

void TForm1::afterMove(std::function<void()> request)
{
    requests_.add(Request::TestRun, [this, request = std::move(request)] {
        // The run's games are not the window's: the computer moves on its own
        // again only once the run is over.
        ++testRequests_;
        const auto over = qScopeGuard([this] {
            --testRequests_;
            scheduleAutoMove();
        });
        giveUpAutoMove();
        request();
    });
}

void TForm1::Image1MouseDown(Qt::MouseButton, QPoint pos)
{
    showingErrors(this, [this, pos] { game_.MouseDownAt(pos.x(), pos.y()); });
}

template <typename Turn> void TForm1::takeTurn(Turn turn)
{
    if (requests_.moveInProgress()) {
        // A turn asked for while a move waits for its sound finds the game busy
        // and changes nothing; only the move below is filed.
        {
            const RequestQueue::Scope scope(requests_, RequestQueue::Part::Turn);
            turn();
        }
        UpdateStatus();
        return;
    }
    // A move of the computer that was due waits for this turn's outcome.
    giveUpAutoMove();
    GameHistory::Entry before = currentEntry();
    // Nothing is asked while the move is made: it has every core it wants.
    analyst_->cancel();
    {
        const RequestQueue::Scope scope(requests_, RequestQueue::Part::Turn);
        turn();
    }
    history_.noteStep(std::move(before), game_);
    gameChanged();
    updateHistoryActions();
    emit moveEnded();
    UpdateStatus();
    scheduleAutoMove();
}

void TForm1::Image1MouseUp(Qt::MouseButton button, QPoint pos)
{
    showingErrors(this, [this, button, pos] {
        if (button == Qt::LeftButton) {
            if (pausedOrResumed(false)) return;
            takeTurn([this, pos] { game_.MouseUpAt(pos.x(), pos.y()); });
        } else if (button == Qt::RightButton) {
            // Passing in the middle of a move would hand over a board that is
            // half turned: the pass waits for the end of the move.
            requests_.add(Request::Pass, [this] { passTurn(); });
        }
    });
}

void TForm1::passTurn()
{
    GameHistory::Entry before = currentEntry();
    game_.PassTurn();
    history_.noteStep(std::move(before), game_);
    gameChanged();
    updateHistoryActions();
    UpdateStatus();
    scheduleAutoMove();
}

bool TForm1::computerToMove() const
{
    return ::computerToMove(game_);
}

void TForm1::FormKeyPress(QChar, bool autoRepeat)
{
    if (!computerToMove() || pausedOrResumed(autoRepeat)) return;
    showingErrors(this, [this] { takeTurn([this] { game_.PlayTurn(0, 0); }); });
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // The keys of "Zpět tah" and "Znovu" stay theirs while the commands are
    // unavailable: they never make the computer move.
    if (isHistoryShortcut(*event)) return;
    if (!boardKey(*event)) QMainWindow::keyPressEvent(event);
}

bool TForm1::isCharacterKey(const QKeyEvent& event) const
{
    // Combinations with Alt are left to the menus. Those with Ctrl pass this test when they carry
    // a text, which is why both callers also ask isHistoryShortcut.
    return !event.text().isEmpty() && !(event.modifiers() & Qt::AltModifier);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // A menu closed with Esc leaves the bar holding the keyboard, where Space
    // and Enter would open the menu again and Esc only let go. With no menu
    // open, the bar lets go first and the key goes to the board.
    if (watched == menuBar() && event->type() == QEvent::KeyPress &&
        !QApplication::activePopupWidget()) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if ((isCharacterKey(key) || cursorStep(key)) && !isHistoryShortcut(key)) {
            QKeyEvent letGo(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(menuBar(), &letGo);
            boardKey(key);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::setUpPlay()
{
    // The delay is kept with its item, where the settings file finds it.
    ui->Poasovprodlev1->setData(AutoPlay::DefaultDelayMs);
    autoTimer_.setSingleShot(true);
    // The delay is the player's choice: kept to the millisecond, not to 5 %.
    autoTimer_.setTimerType(Qt::PreciseTimer);
    connect(&autoTimer_, &QTimer::timeout, this, &TForm1::autoMoveDue);
    // Also a mark set by code takes effect at once; only a choice asks for a delay.
    for (QAction* mode : {ui->Automaticky1, ui->Klvesa1, ui->Poasovprodlev1})
        connect(mode, &QAction::toggled, this, [this](bool checked) {
            if (checked) confirmationChosen();
        });
    connect(ui->Poasovprodlev1, &QAction::triggered, this, &TForm1::Poasovprodlev1Click);
    setUpWindowKeys();
}

// Ctrl+N, F1 and F10 belong to the window, not to menu items, so that the
// menus show no key beside their items. Ctrl+N, like Alt+F4, does nothing
// while "Hra" is locked.
void TForm1::setUpWindowKeys()
{
    for (QAction* key : {ui->newGameKey, ui->helpKey, ui->menuKey})
        key->setShortcutContext(Qt::WindowShortcut);
    connect(ui->newGameKey, &QAction::triggered, this, [this] {
        if (ui->Hra1->menuAction()->isEnabled()) ui->Novhra1->trigger();
    });
    connect(ui->helpKey, &QAction::triggered, ui->Pravidlahry1, &QAction::trigger);
    connect(ui->menuKey, &QAction::triggered, this, &TForm1::openMenuBar);
}

// As the arrow keys open a menu of the bar: its first item is the active one.
void TForm1::openMenuBar()
{
    for (QAction* menu : menuBar()->actions()) {
        if (!menu->menu() || !menu->isEnabled() || !menu->isVisible()) continue;
        menuBar()->setActiveAction(menu);
        for (QAction* item : menu->menu()->actions()) {
            if (!item->isSeparator() && item->isEnabled() && item->isVisible()) {
                menu->menu()->setActiveAction(item);
                break;
            }
        }
        return;
    }
}

bool TForm1::boardKey(const QKeyEvent& event)
{
    if (const std::optional<BoardCursor::Step> step = cursorStep(event)) {
        moveCursor(*step);
        return true;
    }
    if (!isCharacterKey(event)) return false;
    // Held down, Enter or Space sets one stone, and the repeats nothing after it.
    if (isPlacingKey(event) && (personToMove() || event.isAutoRepeat())) {
        if (!event.isAutoRepeat()) setStoneAtCursor();
        return true;
    }
    FormKeyPress(event.text().front(), event.isAutoRepeat());
    return true;
}

std::optional<BoardCursor::Step> TForm1::cursorStep(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Left:
        return BoardCursor::Step::Left;
    case Qt::Key_Right:
        return BoardCursor::Step::Right;
    case Qt::Key_Up:
        return BoardCursor::Step::Up;
    case Qt::Key_Down:
        return BoardCursor::Step::Down;
    default:
        return std::nullopt;
    }
}

bool TForm1::isPlacingKey(const QKeyEvent& event)
{
    const int key = event.key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool TForm1::personToMove() const
{
    return game_.GameType == raw(GameKind::PersonVsPerson) ||
           (game_.GameType == raw(GameKind::PersonVsComputer) &&
            game_.CurrentPlayer == game_.HumanPlayer);
}

std::optional<TGame::CellPos> TForm1::cursorCell() const
{
    return cursor_.cell(game_.BoardSize);
}

void TForm1::moveCursor(BoardCursor::Step step)
{
    if (testRunning()) return;
    cursor_.move(step, game_.BoardSize);
    redraw();
}

// As a click on the cell would: a stone where the person may play, nothing
// elsewhere, and the result again after the end.
void TForm1::setStoneAtCursor()
{
    const std::optional<TGame::CellPos> cell = cursorCell();
    if (!cell) return;
    const auto x = static_cast<std::uint8_t>(cell->x);
    const auto y = static_cast<std::uint8_t>(cell->y);
    showingErrors(this, [this, x, y] { takeTurn([this, x, y] { game_.PlayTurn(x, y); }); });
}

Confirmation TForm1::confirmation() const
{
    if (ui->Automaticky1->isChecked()) return Confirmation::Automatic;
    if (ui->Poasovprodlev1->isChecked()) return Confirmation::Delay;
    return Confirmation::Key;
}

void TForm1::setConfirmation(Confirmation mode)
{
    switch (mode) {
    case Confirmation::Automatic:
        ui->Automaticky1->setChecked(true);
        break;
    case Confirmation::Key:
        ui->Klvesa1->setChecked(true);
        break;
    case Confirmation::Delay:
        ui->Poasovprodlev1->setChecked(true);
        break;
    }
}

int TForm1::autoDelayMs() const
{
    return ui->Poasovprodlev1->data().toInt();
}

bool TForm1::setAutoDelayMs(int ms)
{
    if (!AutoPlay::validDelay(ms)) return false;
    ui->Poasovprodlev1->setData(ms);
    scheduleAutoMove();
    return true;
}

void TForm1::confirmationChosen()
{
    autoPlay_.resume();
    scheduleAutoMove();
}

void TForm1::Poasovprodlev1Click()
{
    SetItemClick(ui->Poasovprodlev1);
    // Nothing moves while the delay is being chosen; a cancel keeps the
    // delay shown.
    giveUpAutoMove();
    showingErrors(this, [this] {
        if (!delayDialog_) delayDialog_ = new DelayDialog(this);
        if (const std::optional<int> ms = delayDialog_->ask(autoDelayMs())) setAutoDelayMs(*ms);
    });
    scheduleAutoMove();
}

void TForm1::scheduleAutoMove()
{
    giveUpAutoMove();
    // A closed window, a test run's games and a move under way get none; the
    // move's turn asks again when it ends.
    if (!isVisible() || testRunning() || testRequests_ > 0 || requests_.moveInProgress()) return;
    const std::optional<int> wait = autoPlay_.waitFor(confirmation(), autoDelayMs(), game_);
    if (!wait) return;
    autoPlay_.arm();
    autoTimer_.start(*wait);
}

void TForm1::giveUpAutoMove()
{
    autoTimer_.stop();
    autoPlay_.giveUp();
}

// The move waits, like every request, for a move under way; by the time it
// runs, what it was armed for may be gone.
void TForm1::autoMoveDue()
{
    const std::uint64_t ticket = autoPlay_.pendingTicket();
    requests_.add(Request::AutoMove, [this, ticket] { autoMove(ticket); });
}

void TForm1::autoMove(std::uint64_t ticket)
{
    if (!autoPlay_.isPending(ticket)) return;
    autoPlay_.giveUp();
    if (!isVisible() || testRunning() || !autoPlay_.waitFor(confirmation(), autoDelayMs(), game_))
        return;
    takeTurn([this] { game_.PlayTurn(0, 0); });
}

bool TForm1::pausedOrResumed(bool autoRepeat)
{
    switch (autoPlay_.input(confirmation(), game_, autoRepeat)) {
    case AutoPlay::Input::Move:
        return false;
    case AutoPlay::Input::Paused:
        giveUpAutoMove();
        return true;
    case AutoPlay::Input::Resumed:
        scheduleAutoMove();
        return true;
    case AutoPlay::Input::Nothing:
        return true;
    }
    return false;
}

// A sender that is null or no action is ignored. applyMenuSettings passes null and FormCreate the
// window when only the other effects of a game type handler are wanted.
void TForm1::SetItemClick(QObject* sender)
{
    if (auto* action = qobject_cast<QAction*>(sender)) action->setChecked(true);
}

// The handlers of the three game types call this with their own combination: no menu for clvscl,
// the starting player and the first level menu for clvspc, both level menus for pcvspc.
void TForm1::setGameTypeMenus(bool firstPlayer, bool skill1, bool skill2)
{
    ui->FirstPlayer->menuAction()->setEnabled(firstPlayer);
    ui->Skill1->menuAction()->setEnabled(skill1);
    ui->Skill2->menuAction()->setEnabled(skill2);
}

void TForm1::clvsclClick(QObject* sender)
{
    SetItemClick(sender);
    setGameTypeMenus(false, false, false);
}

void TForm1::clvspcClick(QObject* sender)
{
    SetItemClick(sender);
    setGameTypeMenus(true, true, false);
}

void TForm1::pcvspcClick(QObject* sender)
{
    SetItemClick(sender);
    setGameTypeMenus(false, true, true);
}

void TForm1::PossibleCurClick()
{
    redraw();
}

void TForm1::PossibleOppClick()
{
    redraw();
}

void TForm1::Predloha1Click()
{
    redraw();
}

void TForm1::Predloha2Click()
{
    redraw();
}

void TForm1::Predloha3Click()
{
    redraw();
}

void TForm1::redraw()
{
    showingErrors(this, [this] { game_.Draw(); });
}

void TForm1::Vyznaitposledntah1Click()
{
    redraw();
}

void TForm1::Zaznam1Click()
{
    // The menu has inverted the mark; the next new game reads it.
}

void TForm1::Uloitzznam1Click()
{
    showingErrors(this, [this] {
        // A cancelled dialog leaves everything as it was.
        if (SaveDialog1.Execute()) saveRecord(SaveDialog1.FileName, game_.GameRecord);
    });
}

void TForm1::Nastzznam1Click()
{
    // The list changes only once the whole file has been read.
    showingErrors(this, [this] {
        if (OpenDialog1.Execute()) game_.GameRecord = loadRecord(OpenDialog1.FileName);
    });
}

void TForm1::Uloitpartii1Click()
{
    showingErrors(this, [this] {
        if (SaveGameDialog.Execute())
            GameFile::save(SaveGameDialog.FileName, game_,
                           {ui->StaticText5->text(), ui->StaticText6->text()});
    });
}

void TForm1::Nastpartii1Click()
{
    showingErrors(this, [this] {
        // The file is read in full before loadGame is called, so one that cannot be read throws
        // while the current game and its history are still untouched.
        if (OpenGameDialog.Execute()) loadGame(GameFile::load(OpenGameDialog.FileName));
    });
}

void TForm1::Koprovatzpis1Click()
{
    showingErrors(this,
                  [this] { QGuiApplication::clipboard()->setText(GameFile::moveString(game_)); });
}

void TForm1::Vloitzpis1Click()
{
    showingErrors(
        this, [this] { loadGame(GameFile::fromMoveString(QGuiApplication::clipboard()->text())); });
}

// Filed as a new game, so it waits for a move in progress. The menus are read and the moves
// replayed only when the request runs, which means settings changed during the wait still count.
void TForm1::loadGame(GameFile::Game game)
{
    requests_.add(Request::NewGame, [this, game = std::move(game)] {
        showReplayed(GameFile::replay(game_, GameSettings::fromMenus(*this), game));
    });
}

void TForm1::showReplayed(ReplayedGame replayed)
{
    // The record header of the new game, while recording is on, as every new game writes it.
    if (replayed.game.Recording) game_.GameRecord = std::move(replayed.game.GameRecord);
    // The history must be in place before restoreEntry, which sets the undo and redo commands from
    // it.
    history_ = std::move(replayed.history);
    restoreEntry({std::move(replayed.game), replayed.shownTurn});
}

void TForm1::updateGameFileActions()
{
    // A move string names the cells of an 8 x 8 board only.
    const bool moveString = game_.BoardSize == 8;
    ui->Koprovatzpis1->setEnabled(moveString);
    ui->Vloitzpis1->setEnabled(moveString);
}

void TForm1::Uloitnastaven1Click()
{
    showingErrors(this, [this] {
        MenuSettings settings = menuSettingsOf(*this);
        // The position is taken from the window itself and added to what the menus say.
        settings.position = pos();
        SettingsFile::save(SettingsFile::path(), settings);
    });
}

void TForm1::Obnovitvchoznastaven1Click()
{
    showingErrors(this, [this] {
        applyMenuSettings(MenuSettings());
        marks_.values.clear();
        gameChanged();
        redraw();
        SettingsFile::remove(SettingsFile::path());
    });
}

// Three outcomes: a file that was passed over leaves a warning and the default menus, any other
// state but Read leaves the defaults without a word, and a file that was read sets the menus. At
// most one note is stored, because the warning's path returns before the settings are applied.
void TForm1::takeSavedSettings()
{
    const QString path = SettingsFile::path();
    const SettingsFile::Loaded saved = SettingsFile::load(path);
    if (saved.state == SettingsFile::Loaded::State::PassedOver)
        startupNote_ = MessageRequest{
            MessageKind::Warning, appTitle(),
            tr("Soubor nastavení %1 je poškozený nebo ho nelze přečíst. Program začíná s výchozím "
               "nastavením a soubor změní, až nastavení uložíte.")
                .arg(path)};
    if (saved.state != SettingsFile::Loaded::State::Read) return;
    // Stored before the menus are applied, so a sound that fails to open does not cost the window
    // its saved place.
    savedPosition_ = saved.settings.position;
    try {
        applyMenuSettings(saved.settings);
    } catch (const std::exception& e) {
        // The window is not shown yet: the sound's failure waits for it.
        startupNote_ = MessageRequest{MessageKind::Error, appTitle(),
                                      Messages::errorText(QString::fromUtf8(e.what()))};
    }
}

void TForm1::applyMenuSettings(const MenuSettings& settings)
{
    const bool sounding = ui->Zvuk1->isChecked();
    setMenus(*this, settings);
    // Another delay under the same mode takes effect at once, as a new mode does.
    scheduleAutoMove();
    if (ui->clvscl->isChecked())
        clvsclClick(nullptr);
    else if (ui->pcvspc->isChecked())
        pcvspcClick(nullptr);
    else
        clvspcClick(nullptr);
    // A failed open leaves the mark set with the player closed, as Zvuk1Click does.
    if (ui->Zvuk1->isChecked() == sounding) return;
    if (sounding)
        mediaPlayer_->Close();
    else
        mediaPlayer_->Open();
}

void TForm1::Zvuk1Click()
{
    // The menu has inverted the mark. A failed open leaves it set with the
    // player closed; the next click then clears it.
    if (!ui->Zvuk1->isChecked()) {
        mediaPlayer_->Close();
        return;
    }
    showingErrors(this, [this] { mediaPlayer_->Open(); });
}

void TForm1::Testovat1Click()
{
    if (testWindow_) testWindow_->showWindow();
}

void TForm1::showHelp(const QString& page)
{
    if (!Form5) return;
    // exec() returns only when the help window is closed, so the error handling covers the whole
    // time it is open.
    showingErrors(this, [this, &page] {
        Form5->Go(page);
        Form5->exec();
    });
}

void TForm1::Pravidlahry1Click()
{
    showHelp(QStringLiteral("help.htm"));
}

void TForm1::Pravidlahry2Click()
{
    showHelp(QStringLiteral("pravidla.htm"));
}

void TForm1::Odkazy1Click()
{
    showHelp(QStringLiteral("odkazy.htm"));
}

void TForm1::Oprogramu1Click()
{
    if (Form3) Form3->exec();
}

void TForm1::Konec1Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A close is carried out only when no move waits for its sound and no test
    // run is active, so never from inside their event pumping: it waits for
    // the end of the move and of the run, and the run's report is written first.
    if (!requests_.mayRun(Request::Close)) {
        event->ignore();
        if (!requests_.waiting(Request::Close))
            requests_.add(Request::Close, [this] { this->close(); });
        return;
    }
    giveUpAutoMove();
    FormClose();
    event->accept();
}

void TForm1::FormClose()
{
    analyst_->cancel();
    if (moveList_) moveList_->close();
    if (!testWindow_ || !testWindow_->WindowShown()) return;
    // No run is active when a close gets here: there is nothing to wait for.
    testWindow_->stopRun();
    testWindow_->closeWindow();
}

// Pairs the game's state with shownTurn_, not with the current player, because the two can differ
// once a game has ended.
GameHistory::Entry TForm1::currentEntry()
{
    return {GameHistory::stateOf(game_), shownTurn_};
}

void TForm1::Zpttah1Click()
{
    requests_.add(Request::Undo, [this] { stepThroughHistory(true); });
}

void TForm1::Znovu1Click()
{
    requests_.add(Request::Redo, [this] { stepThroughHistory(false); });
}

void TForm1::stepThroughHistory(bool undo)
{
    // Checked again although the commands are disabled when unavailable: the request may have
    // waited behind a move, and the game or the history may have changed since the click.
    if (!historyAvailable() || !(undo ? history_.canUndo() : history_.canRedo())) return;
    // The current entry is handed over so that the opposite command can return to it.
    std::optional<GameHistory::Entry> entry =
        undo ? history_.undo(currentEntry()) : history_.redo(currentEntry());
    // The game on the board has not been touched at this point. The commands are refreshed before
    // the message, as the failed step may have changed what can be undone or redone.
    if (!entry) {
        updateHistoryActions();
        Messages::showError(undo ? tr("Uložená pozice je poškozená, tah nelze vrátit")
                                 : tr("Uložená pozice je poškozená, tah nelze zopakovat"),
                            this);
        return;
    }
    restoreEntry(std::move(*entry));
}

// No sound and one drawing: the position appears as it was, not replayed.
void TForm1::restoreEntry(GameHistory::Entry entry)
{
    GameHistory::restoreState(game_, std::move(entry.game));
    shownTurn_ = entry.shownTurn;
    setOneLine(ui->StaticText3, turnLine(shownTurn_));
    SetGaugePosition(0);
    gameChanged();
    game_.Draw();
    updateHistoryActions();
    UpdateStatus();
    scheduleAutoMove();
}

bool TForm1::historyAvailable() const
{
    // All three must hold: the "Hra" menu is not locked, no test run is playing on the game, and
    // at least one person takes part.
    return ui->Hra1->menuAction()->isEnabled() && !testRunning() &&
           game_.GameType != raw(GameKind::ComputerVsComputer);
}

void TForm1::updateHistoryActions()
{
    const bool available = historyAvailable();
    ui->Zpttah1->setEnabled(available && history_.canUndo());
    ui->Znovu1->setEnabled(available && history_.canRedo());
    updateGameFileActions();
    updateAnalysisActions();
}

bool TForm1::isHistoryShortcut(const QKeyEvent& event) const
{
    // Compares the key together with its modifiers against all shortcuts of both actions, so the
    // two combinations for "Znovu" both count.
    const QKeySequence pressed(event.keyCombination());
    for (const QAction* action : {ui->Zpttah1, ui->Znovu1})
        if (action->shortcuts().contains(pressed)) return true;
    return false;
}

void TForm1::showEvent(QShowEvent* event)
{
    if (!centred_ && !event->spontaneous()) {
        centred_ = true;
        if (!savedPosition_ || !placeOnScreen(*this, *savedPosition_))
            centreOnScreen(*this, screen());
        if (startupNote_)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const MessageRequest note = *std::exchange(startupNote_, std::nullopt);
                    Messages::show(note.kind, note.title, note.text, this);
                },
                Qt::QueuedConnection);
    }
    QMainWindow::showEvent(event);
    // Shown again after a quiet test run, or at start with the computer to move.
    scheduleAutoMove();
}

BoardLook TForm1::look() const
{
    return {ui->Predloha1->isChecked(), ui->PossibleCur->isChecked(), ui->PossibleOpp->isChecked(),
            ui->Predloha3->isChecked()};
}

std::optional<TGame::CellPos> TForm1::dottedStone(const TGame& game) const
{
    // A test run plays its games past the window's turns and shows no dot.
    if (!ui->Vyznaitposledntah1->isChecked() || testRunning()) return std::nullopt;
    const std::vector<GameMove>& moves = game.moves();
    // Walks back from the newest move to the first that is no pass. After a stone at (3, 4) and
    // then a pass, the dot stays at (3, 4). With no moves, or passes alone, there is no dot.
    for (auto m = moves.rbegin(); m != moves.rend(); ++m)
        if (!m->move.isPass())
            return TGame::CellPos{static_cast<std::uint16_t>(m->move.x()),
                                  static_cast<std::uint16_t>(m->move.y())};
    return std::nullopt;
}

bool TForm1::IsChecked(MenuItem item) const
{
    return actionOf(item)->isChecked();
}

void TForm1::SetChecked(MenuItem item, bool checked)
{
    actionOf(item)->setChecked(checked);
}

int TForm1::BoardImageWidth() const
{
    return ui->Image1->width();
}

void TForm1::Draw(const TGame& game)
{
    if (QuietRun()) return;
    ui->Image1->matchPixelRatio(BufImage);
    const BoardLook shown = look();
    renderBoard(bufCanvas_, game, shown, dottedStone(game));
    // An answer about another position, or a test run's game, shows nothing.
    if (!marks_.empty() && !testRunning() && marks_.belongsTo(game))
        paintBoardMarks(BufImage, game, marks_, shown.highContrast);
    // A test run's games are not the person's: no cursor over them.
    const std::optional<TGame::CellPos> cursor =
        testRunning() ? std::nullopt : cursor_.cell(game.BoardSize);
    if (cursor) renderCursor(bufCanvas_, game, *cursor);
    const QRect whole(0, 0, ui->Image1->width(), ui->Image1->height());
    ui->Image1->canvas().copyRect(whole, bufCanvas_, whole);
    ui->Image1->setShownBoard(shownBoard(game));
    // A new board has no current cell for screen readers; the cursor gives it one.
    if (cursor) ui->Image1->setCurrentCell(QPoint(cursor->x, cursor->y));
    ui->Image1->repaint();
}

void TForm1::PlayStoneSound()
{
    if (ui->Zvuk1->isChecked()) mediaPlayer_->Play();
}

void TForm1::WaitStoneSound(const TGame& game)
{
    if (!ui->Zvuk1->isChecked()) return;
    // Leaves before a MoveWait is made, so a stone without a wait does not announce the end of
    // one.
    if (!mediaPlayer_->IsPlaying() || !game.Busy) return;
    // While this object lives, the queue counts the wait as a move in progress, and requests
    // raised by the events below are held back.
    const MoveWait wait(requests_, RequestQueue::Part::StoneSound, *this);
    QElapsedTimer waited;
    waited.start();
    // Turning the sound off closes the player; a new game would clear Busy.
    while (mediaPlayer_->IsPlaying() && game.Busy && waited.elapsed() < MaxStoneWaitMs) {
        // Keeps the window responsive, but also runs its handlers in the middle of a move;
        // whatever must not happen there has to go through requests_. The short sleep keeps the
        // loop from taking a whole processor core.
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

void TForm1::SetGaugeMax(int max)
{
    ui->Gauge1->SetMaxValue(max);
}

void TForm1::SetGaugePosition(int position)
{
    ui->Gauge1->SetProgress(position);
}

// Keeps the window alive while the search works on its own thread, polling about once a
// millisecond for its end, for a reason to give it up and for its progress. False tells the caller
// that the search was given up and not finished.
bool TForm1::RunSearch(SearchControl& control, const std::function<void()>& work)
{
    // A quiet run has no window to keep alive and wants every cycle.
    if (QuietRun()) return GameView::RunSearch(control, work);
    const MoveWait wait(requests_, RequestQueue::Part::Search, *this);
    SearchThread thread(control, work);
    const int gaugeMax = ui->Gauge1->MaxValue();
    bool givenUp = false;
    while (!thread.finished()) {
        QCoreApplication::processEvents();
        // Asked straight after the events, because it is their handlers that file a new game or a
        // close.
        if (requests_.gameGivenUp()) {
            givenUp = true;
            break;
        }
        // Scales thousandths to the gauge: with a maximum of 200 and a permille of 250 the
        // position is 50. The product is formed in 64 bits, so a large maximum cannot overflow it.
        SetGaugePosition(static_cast<int>(std::int64_t(gaugeMax) * control.permille / 1000));
        QThread::msleep(1);
    }
    // Joined on both ways out of the loop, since the thread works with control and work, which
    // belong to the caller and may be gone once this returns.
    thread.join();
    return !givenUp;
}

bool TForm1::QuietRun() const
{
    return testWindow_ && testWindow_->QuietRun();
}

bool TForm1::analysisOffered() const
{
    return ui->Hra1->menuAction()->isEnabled() && !testRunning() && !moveInProgress() &&
           GameHistory::personsStep(game_);
}

void TForm1::updateAnalysisActions()
{
    const bool offered = analysisOffered();
    ui->Poradittah1->setEnabled(offered);
    ui->Hodnocenitah1->setEnabled(offered);
}

void TForm1::gameChanged()
{
    analyst_->cancel();
    std::optional<Position> shown;
    if (analysisOffered()) {
        try {
            shown = Position::from(game_, game_.Rules);
        } catch (const std::exception&) {
            // A game that fails the rules core's check is not judged; what
            // its moves do with it is the game's business, not the analyst's.
        }
    }
    // The marks of another position go; a position asked about before its
    // first answer keeps what was asked.
    if (!shown || (marks_.position && *marks_.position != *shown)) {
        marks_ = BoardMarks();
        hintAsked_ = false;
    }
    marks_.position = shown;
    updateAnalysisActions();
    updateMoveList();
    showHintNote();
    if (shown && ui->Hodnocenitah1->isChecked() && !marks_.judged)
        askMoves(*shown);
    else if (shown && hintAsked_ && !marks_.hint)
        askChoice(*shown);
    // The graph follows every game, whoever is to move, but not a test run's.
    if (ui->Hra1->menuAction()->isEnabled() && !testRunning() && !moveInProgress()) askGraph();
}

void TForm1::Poradittah1Click()
{
    showingErrors(this, [this] {
        if (!analysisOffered()) return;
        if (marks_.hint && marks_.belongsTo(game_)) {
            showHintNote();
            return;
        }
        hintAsked_ = true;
        gameChanged();
        if (marks_.judged) showJudged();
    });
}

// Without the values of the moves, the hint is the move of one level-5 search.
void TForm1::askChoice(const Position& position)
{
    analyst_->ask(
        [this, position](search::Judge& judge, SearchControl& control) -> Analyst::Answer {
            const std::optional<search::JudgedMove> played = judge.choice(position, control);
            if (!played) return {};
            return [this, position, played] {
                if (!marks_.position || *marks_.position != position || marks_.judged) return;
                marks_.hint = played;
                showHintNote();
                redraw();
            };
        });
}

// With them, the hint is the best of them, so that its frame never stands
// beside a cell of a higher value.
void TForm1::askMoves(const Position& position)
{
    analyst_->ask(
        [this, position](search::Judge& judge, SearchControl& control) -> Analyst::Answer {
            std::optional<std::vector<search::JudgedMove>> judged = judge.moves(position, control);
            if (!judged) return {};
            return [this, position, judged = std::move(*judged)] {
                if (!marks_.position || *marks_.position != position) return;
                marks_.judged = judged;
                showJudged();
            };
        });
}

void TForm1::showJudged()
{
    if (!marks_.judged) return;
    marks_.values =
        ui->Hodnocenitah1->isChecked() ? *marks_.judged : std::vector<search::JudgedMove>();
    if (hintAsked_) marks_.hint = search::bestOf(*marks_.judged);
    showHintNote();
    redraw();
}

void TForm1::showHintNote()
{
    QString text;
    if (marks_.hint && marks_.belongsTo(game_))
        text =
            tr("Nejlepší tah %1: %2")
                .arg(QString::fromStdString(notation::cellName(marks_.hint->move, game_.BoardSize)),
                     judgementText(marks_.hint->value));
    ui->Image1->setToolTip(text);
    if (moveList_) moveList_->showNote(text);
}

void TForm1::Hodnocenitah1Click()
{
    // The menu has inverted the mark.
    if (!ui->Hodnocenitah1->isChecked()) marks_.values.clear();
    gameChanged();
    if (marks_.judged) showJudged();
    redraw();
}

void TForm1::Prbhhry1Click()
{
    showingErrors(this, [this] {
        if (!moveList_) {
            moveList_ = new MoveListWindow(this);
            connect(moveList_, &MoveListWindow::moveChosen, this, [this](std::size_t moves) {
                requests_.add(Request::Undo, [this, moves] { seekMove(moves); });
            });
        }
        const bool first = !moveList_->isVisible();
        moveList_->show();
        if (first) moveBeside(*moveList_, *this);
        moveList_->raise();
        moveList_->activateWindow();
        gameChanged();
    });
}

void TForm1::updateMoveList()
{
    if (!moveList_ || !moveList_->isVisible()) return;
    const std::vector<GameMove>& line = history_.lineMoves(game_);
    moveList_->showMoves(line, game_.moves().size(), game_.BoardSize);
    graphLineChanged(line);
    for (std::size_t k = 0; k < graphValues_.size(); ++k)
        moveList_->setValue(k, graphValues_[k] ? std::optional<double>(graphValues_[k]->stones())
                                               : std::nullopt);
}

// The values of the positions that the line shares with the one before stay.
void TForm1::graphLineChanged(const std::vector<GameMove>& line)
{
    std::size_t same = 0;
    while (same < line.size() && same < graphLine_.size() &&
           line[same].move == graphLine_[same].move && line[same].player == graphLine_[same].player)
        ++same;
    const bool sameStart =
        !graphPositions_.empty() && graphPositions_.front().size() == game_.BoardSize;
    if (sameStart && same == line.size() && same == graphLine_.size()) return;
    graphLine_ = line;
    if (!sameStart) same = 0;
    graphPositions_.erase(
        graphPositions_.begin() +
            static_cast<std::ptrdiff_t>(sameStart ? std::min(same + 1, graphPositions_.size()) : 0),
        graphPositions_.end());
    graphValues_.resize(graphPositions_.size());
    try {
        if (graphPositions_.empty()) {
            Position start = Position::start(game_.BoardSize, game_.Rules);
            const Player first =
                line.empty() ? static_cast<Player>(game_.CurrentPlayer) : line.front().player;
            if (first != start.toMove()) start = start.play(Move::pass());
            graphPositions_.push_back(start);
        }
        for (std::size_t k = graphPositions_.size() - 1; k < line.size(); ++k)
            graphPositions_.push_back(graphPositions_.back().play(line[k].move));
        // A game that did not begin at the start has no graph.
        if (!graphPositions_.at(game_.moves().size()).matches(game_)) graphPositions_.clear();
    } catch (const std::exception&) {
        graphPositions_.clear();
    }
    graphValues_.resize(graphPositions_.size());
}

void TForm1::askGraph()
{
    if (!moveList_ || !moveList_->isVisible()) return;
    // The position on the board first, then the line from its start.
    std::vector<std::size_t> order;
    const std::size_t shown = game_.moves().size();
    if (shown < graphPositions_.size()) order.push_back(shown);
    for (std::size_t k = 0; k < graphPositions_.size(); ++k)
        if (k != shown) order.push_back(k);
    for (const std::size_t k : order) {
        if (graphValues_[k]) continue;
        const Position position = graphPositions_[k];
        analyst_->ask(
            [this, k, position](search::Judge& judge, SearchControl& control) -> Analyst::Answer {
                const std::optional<search::Judgement> value = judge.position(position, control);
                if (!value) return {};
                const search::Judgement first =
                    position.toMove() == Player::First ? *value : value->flipped();
                return [this, k, position, first] {
                    if (k >= graphPositions_.size() || graphPositions_[k] != position) return;
                    graphValues_[k] = first;
                    if (moveList_) moveList_->setValue(k, first.stones());
                };
            });
    }
}

void TForm1::seekMove(std::size_t moves)
{
    if (!historyAvailable() || moves == game_.moves().size()) {
        // The click selected a row; the mark goes back to the position shown.
        updateMoveList();
        return;
    }
    const std::vector<GameMove> line = history_.lineMoves(game_);
    std::optional<GameHistory::Seek> found = history_.seek(currentEntry(), moves);
    if (!found) {
        updateHistoryActions();
        Messages::showError(tr("Uložená pozice je poškozená, tah nelze vrátit"), this);
        return;
    }
    GameHistory::Entry entry = std::move(found->entry);
    if (found->between) playOn(entry.game, line, moves, entry.shownTurn);
    restoreEntry(std::move(entry));
}
