// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tgame.h"

#include <initializer_list>
#include <stdexcept>

#include "engine/search/search.h"
#include "levels.h"
#include "random.h"

namespace {
// NewGame's set-up stones must be silent; the mark comes back even when a
// stone fails.
class SoundMuted {
public:
    explicit SoundMuted(GameView& view) : view_(view), was_(view.IsChecked(MenuItem::Zvuk1))
    {
        view_.SetChecked(MenuItem::Zvuk1, false);
    }
    ~SoundMuted() { view_.SetChecked(MenuItem::Zvuk1, was_); }
    SoundMuted(const SoundMuted&) = delete;
    SoundMuted& operator=(const SoundMuted&) = delete;

private:
    GameView& view_;
    bool was_;
};
} // namespace

void TGame::Init()
{
    GameRecord.clear();
    PlayerColor[1] = 0xFF0000;
    PlayerColor[2] = 0x0000FF;
    GameType = raw(GameKind::PersonVsPerson);
    Busy = false;
    NewGame();
    // NewGame's drawings came before CurrentPlayer was set.
    Draw();
    Rng::Global().MixClock();
}

void TGame::NewGame()
{
    NewGame(GameSettings::fromMenus(*view_));
}

void TGame::NewGame(const GameSettings& settings)
{
    // Size and both levels are checked before the first write, so a bad setting throws and leaves
    // the old game as it was. level2 must be valid even in game types that do not use it.
    const unsigned size = settings.boardSize;
    if (size != 8 && size != 10 && size != 12)
        throw std::invalid_argument("Board size must be 8, 10 or 12");
    for (const unsigned level : {settings.level1, settings.level2})
        if (level < 1 || level > LevelCount) throw std::invalid_argument("No such level");
    GameView& view = *view_;
    Busy = true;
    BoardSize = checkedNarrow<std::uint16_t>(size);
    // The division may leave a strip at the edge: an image 405 wide with 10 cells gives 40, and
    // pixels 400 to 404 then name column 10, which TryHumanMove turns away.
    CellSize = checkedNarrow<std::uint16_t>(view.BoardImageWidth() / BoardSize);
    for (unsigned x = 0; x < BoardSize; ++x)
        for (unsigned y = 0; y < BoardSize; ++y)
            Board(x, y) = 0;
    StoneCount[1] = 0;
    StoneCount[2] = 0;
    LegalCount[1] = 0;
    LegalCount[2] = 0;
    moves_.clear();
    if (searcher_) searcher_->newGame();
    {
        SoundMuted muted(view);
        const auto h = static_cast<std::uint8_t>(BoardSize / 2);
        PutStone(h, h - 1, 2);
        PutStone(h - 1, h, 2);
        PutStone(h, h, 1);
        PutStone(h - 1, h - 1, 1);
    }
    Rng::Global().MixClock();
    Result = raw(GameResult::Open);
    CurrentPlayer = raw(Player::First);
    GameType = raw(GameKind::PersonVsPerson);
    Recording = settings.recording;
    Rules = settings.rules;
    GameType = raw(settings.gameType);
    // Stays player 1 except against the computer. Computer against computer needs it too, to tell
    // which side takes level2.
    HumanPlayer = CurrentPlayer;
    if (settings.gameType == GameKind::PersonVsComputer) {
        if (settings.starter == Starter::Computer)
            HumanPlayer = raw(Player::Second);
        else if (settings.starter == Starter::Random && Rng::Global().Below(2) == 0)
            HumanPlayer = raw(Player::Second);
    }
    // 3 - HumanPlayer is the other side: with the person as player 2, Skill[1] gets level1.
    // HumanPlayer must be settled before this.
    Skill[3 - HumanPlayer] = settings.level1;
    if (settings.gameType == GameKind::ComputerVsComputer) Skill[HumanPlayer] = settings.level2;
    WriteRecordHeader();
    Busy = false;
}

// Leaves Busy set on every path. PlayTurn clears it while the result is open, and playSeries takes
// a cleared Busy after its hook as the sign of a new game.
void TGame::CheckEnd()
{
    Busy = true;
    // The game goes on while either side can move. With player 1 to move and counts of 0 and 5, a
    // pass is filed and player 2 is to move; one pass is enough, since that side has a move.
    if (Rules == RuleSet::Tournament && (LegalCount[1] > 0 || LegalCount[2] > 0)) {
        const unsigned p = checkedPlayer(CurrentPlayer);
        if (LegalCount[p] == 0) {
            filePass(p);
            CurrentPlayer = static_cast<std::uint8_t>(3 - p);
            Draw();
        }
        return;
    }
    // Under tournament rules this is reached only with both counts at 0. Otherwise a single count
    // at 0 ends the game, even that of the side not to move.
    if (LegalCount[1] > 0 && LegalCount[2] > 0) return;
    if (StoneCount[1] > StoneCount[2])
        Result = raw(GameResult::FirstWins);
    else if (StoneCount[2] > StoneCount[1])
        Result = raw(GameResult::SecondWins);
    else
        Result = raw(GameResult::Draw);
}

unsigned TGame::FinalCount(unsigned p) const
{
    const unsigned player = checkedPlayer(p);
    const unsigned stones = StoneCount[player];
    // A winner's Result equals the player's number. An 8 x 8 game won with 40 stones to 20 counts
    // 64 - 20 = 44 for the winner; a loser, a draw or an open game keeps the plain stones.
    if (Rules != RuleSet::Tournament || Result != player) return stones;
    return BoardSize * BoardSize - StoneCount[3 - player];
}

bool TGame::ForcedPass() const
{
    return Rules == RuleSet::Tournament && lastMove() && lastMove()->move.isPass();
}

bool TGame::IsConsistent() const
{
    unsigned stones[3] = {0, 0, 0};
    unsigned legal[3] = {0, 0, 0};
    for (std::uint8_t x = 0; x < BoardSize; ++x) {
        for (std::uint8_t y = 0; y < BoardSize; ++y) {
            const Cell c = Board(x, y);
            // A cell holds a stone, 1 or 2, or else marks: 4, 8 or both as 12. A stone that also
            // carries a mark, such as 5, fails.
            if (c != 0 && c != 1 && c != 2 && c != 4 && c != 8 && c != 12) return false;
            if (ownerOf(c) != 0) {
                ++stones[ownerOf(c)];
                continue;
            }
            for (unsigned p = 1; p <= 2; ++p) {
                const bool marked = (c & markOf(p)) != 0;
                if (marked != CanMove(x, y, p)) return false;
                legal[p] += marked;
            }
        }
    }
    return stones[1] == StoneCount[1] && stones[2] == StoneCount[2] && legal[1] == LegalCount[1] &&
           legal[2] == LegalCount[2];
}

void TGame::SetUpStones(unsigned size, const std::vector<std::uint8_t>& owners, unsigned toMove)
{
    // The arguments are checked before the first write; a size of 0 would also divide by zero in
    // CellSize.
    if (size == 0 || size > TBoard::Capacity) throw std::out_of_range("Board size out of range");
    if (owners.size() != size * size) throw std::invalid_argument("One owner per cell");
    checkedPlayer(toMove);
    for (const std::uint8_t owner : owners)
        if (owner > 2) internalError();
    BoardSize = static_cast<std::uint16_t>(size);
    CellSize = checkedNarrow<std::uint16_t>(view_->BoardImageWidth() / BoardSize);
    StoneCount[1] = 0;
    StoneCount[2] = 0;
    LegalCount[1] = 0;
    LegalCount[2] = 0;
    for (unsigned y = 0; y < size; ++y) {
        for (unsigned x = 0; x < size; ++x) {
            const std::uint8_t owner = owners[x + size * y];
            Board(x, y) = owner;
            if (owner != 0) ++StoneCount[owner];
        }
    }
    // Every stone is down before any mark is worked out.
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x)
            if (Board(x, y) == 0) refreshAt(TBoard::index(x, y));
    moves_.clear();
    CurrentPlayer = static_cast<std::uint8_t>(toMove);
    Result = raw(GameResult::Open);
    // GameType, HumanPlayer and Skill keep their earlier values.
    Busy = false;
}
