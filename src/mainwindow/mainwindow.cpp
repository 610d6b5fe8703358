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
#include "engine/search/search.h"
#include "mainwindow/gamefile.h"
#include "mainwindow/menusettings.h"
#include "mainwindow/recordfile.h"
#include "mainwindow/searchthread.h"
#include "mainwindow/settingsfile.h"
#include "mainwindow/shownboard.h"
#include "mainwindow/testrunwindow.h"
#include "ui_mainwindow.h"

namespace {
// Marks a wait inside a move: for a stone's sound, or for the computer's
// search. Outside a turn of the window (a test run's move) its end may be the
// end of the move: that is told from the event loop, after the next wait of
// the move, if any, has begun.
class MoveWait {
public:
    MoveWait(RequestQueue& requests, RequestQueue::Part part, TForm1& form)
        : scope_(requests, part), inTurn_(requests.depth(RequestQueue::Part::Turn) > 0), form_(form)
    {
    }
    ~MoveWait()
    {
        if (!inTurn_) QMetaObject::invokeMethod(&form_, &TForm1::moveEnded, Qt::QueuedConnection);
    }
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
      requests_([this](const RequestQueue::Action& run) { showingErrors(this, run); })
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
    connect(this, &TForm1::moveEnded, this, [this] {
        requests_.runWaiting();
        updateHistoryActions();
    });
    FormCreate();
}

TForm1::~TForm1()
{
    mediaPlayer_->Close();
    delete ui;
}

void TForm1::setSoundPlayer(std::unique_ptr<SoundPlayer> player)
{
    mediaPlayer_->Close();
    mediaPlayer_ = std::move(player);
}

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
    };
    for (const auto& [item, action] : items)
        items_[static_cast<std::size_t>(item)] = action;

    const std::initializer_list<QAction*> groups[] = {
        {ui->N8x8, ui->N10x10, ui->N12x12},
        {ui->clvscl, ui->clvspc, ui->pcvspc},
        {ui->ClStart, ui->PcStart, ui->RandomStart},
        {ui->Automaticky1, ui->Klvesa1, ui->Poasovprodlev1},
        {ui->Predloha1, ui->Predloha2, ui->Predloha3},
    };
    for (const auto& members : groups) {
        auto* group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        for (QAction* action : members)
            group->addAction(action);
    }
    setUpLevelMenus();
    ui->Zpsobpotvrzen1->menuAction()->setEnabled(false);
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
    for (QAction* action : {ui->N8x8, ui->N10x10, ui->N12x12, ui->ClStart, ui->PcStart,
                            ui->RandomStart, ui->Automaticky1, ui->Klvesa1})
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
}

QAction* TForm1::actionOf(MenuItem item) const
{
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
}

void TForm1::UpdateStatus()
{
    ui->StaticText1->setText(QString::number(game_.StoneCount[1]));
    ui->StaticText2->setText(QString::number(game_.StoneCount[2]));
    if (!game_.Busy) {
        shownTurn_ = game_.CurrentPlayer;
        ui->StaticText3->setText(turnLine(shownTurn_));
        return;
    }
    if (game_.Result == raw(GameResult::Open)) return;
    const QString text =
        tr("Konec hry. Výsledný stav na konci :") + QLatin1Char('\r') + resultText(game_.Result);
    // The caption is the program's own English word, in every language.
    Messages::show(MessageKind::Confirmation, QStringLiteral("Confirm"), text, this);
}

void TForm1::Reset()
{
    requests_.add(Request::NewGame, [this] { newGame(); });
}

void TForm1::newGame()
{
    game_.NewGame();
    history_.clear();
    game_.Draw();
    updateHistoryActions();
    UpdateStatus();
}

void TForm1::afterMove(std::function<void()> request)
{
    requests_.add(Request::TestRun, std::move(request));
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
    GameHistory::Entry before = currentEntry();
    {
        const RequestQueue::Scope scope(requests_, RequestQueue::Part::Turn);
        turn();
    }
    history_.noteStep(std::move(before), game_);
    updateHistoryActions();
    emit moveEnded();
    UpdateStatus();
}

void TForm1::Image1MouseUp(Qt::MouseButton button, QPoint pos)
{
    showingErrors(this, [this, button, pos] {
        if (button == Qt::LeftButton) {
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
    updateHistoryActions();
    UpdateStatus();
}

bool TForm1::computerToMove() const
{
    return game_.GameType == raw(GameKind::ComputerVsComputer) ||
           (game_.GameType == raw(GameKind::PersonVsComputer) &&
            game_.CurrentPlayer != game_.HumanPlayer);
}

void TForm1::FormKeyPress(QChar)
{
    if (computerToMove())
        showingErrors(this, [this] { takeTurn([this] { game_.PlayTurn(0, 0); }); });
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // The keys of "Zpět tah" and "Znovu" stay theirs while the commands are
    // unavailable: they never make the computer move.
    if (isHistoryShortcut(*event)) return;
    if (!isCharacterKey(*event)) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    FormKeyPress(event->text().front());
}

bool TForm1::isCharacterKey(const QKeyEvent& event) const
{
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
        if (isCharacterKey(key) && !isHistoryShortcut(key)) {
            QKeyEvent letGo(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(menuBar(), &letGo);
            FormKeyPress(key.text().front());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::SetItemClick(QObject* sender)
{
    if (auto* action = qobject_cast<QAction*>(sender)) action->setChecked(true);
}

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
        settings.position = pos();
        SettingsFile::save(SettingsFile::path(), settings);
    });
}

void TForm1::Obnovitvchoznastaven1Click()
{
    showingErrors(this, [this] {
        applyMenuSettings(MenuSettings());
        redraw();
        SettingsFile::remove(SettingsFile::path());
    });
}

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
    FormClose();
    event->accept();
}

void TForm1::FormClose()
{
    if (!testWindow_ || !testWindow_->WindowShown()) return;
    // No run is active when a close gets here: there is nothing to wait for.
    testWindow_->stopRun();
    testWindow_->closeWindow();
}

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
    if (!historyAvailable() || !(undo ? history_.canUndo() : history_.canRedo())) return;
    std::optional<GameHistory::Entry> entry =
        undo ? history_.undo(currentEntry()) : history_.redo(currentEntry());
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
    ui->StaticText3->setText(turnLine(shownTurn_));
    SetGaugePosition(0);
    game_.Draw();
    updateHistoryActions();
    UpdateStatus();
}

bool TForm1::historyAvailable() const
{
    return ui->Hra1->menuAction()->isEnabled() && !testRunning() &&
           game_.GameType != raw(GameKind::ComputerVsComputer);
}

void TForm1::updateHistoryActions()
{
    const bool available = historyAvailable();
    ui->Zpttah1->setEnabled(available && history_.canUndo());
    ui->Znovu1->setEnabled(available && history_.canRedo());
    updateGameFileActions();
}

bool TForm1::isHistoryShortcut(const QKeyEvent& event) const
{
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
    renderBoard(bufCanvas_, game, look(), dottedStone(game));
    const QRect whole(0, 0, ui->Image1->width(), ui->Image1->height());
    ui->Image1->canvas().copyRect(whole, bufCanvas_, whole);
    ui->Image1->setShownBoard(shownBoard(game));
    ui->Image1->repaint();
}

void TForm1::PlayStoneSound()
{
    if (ui->Zvuk1->isChecked()) mediaPlayer_->Play();
}

void TForm1::WaitStoneSound(const TGame& game)
{
    if (!ui->Zvuk1->isChecked()) return;
    if (!mediaPlayer_->IsPlaying() || !game.Busy) return;
    const MoveWait wait(requests_, RequestQueue::Part::StoneSound, *this);
    QElapsedTimer waited;
    waited.start();
    // Turning the sound off closes the player; a new game would clear Busy.
    while (mediaPlayer_->IsPlaying() && game.Busy && waited.elapsed() < MaxStoneWaitMs) {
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
        if (requests_.gameGivenUp()) {
            givenUp = true;
            break;
        }
        SetGaugePosition(static_cast<int>(std::int64_t(gaugeMax) * control.permille / 1000));
        QThread::msleep(1);
    }
    thread.join();
    return !givenUp;
}

bool TForm1::QuietRun() const
{
    return testWindow_ && testWindow_->QuietRun();
}
