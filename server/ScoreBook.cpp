/*
 * Holds the players in memory and answers rankings from one index per column. The indexes call
 * back into KeyOf, which reads the player and window_ as they are now; so a player leaves the
 * indexes before its data changes, and a column that depends on the window is sorted again after
 * window_ moves. Bulk loading goes through Load and ends with FinishLoad, single changes go
 * through Apply, and both use record versions to drop what is already known. Scores of 0 or less
 * are in no index.
 */
#include "server/ScoreBook.h"

#include <algorithm>

#include "server/WireFormat.h"

namespace server {
namespace {
constexpr Column kTournamentColumns[] = {Column::TournamentScore, Column::TournamentScoreResult};
// Rankings list at most this many; a change below them leaves every list as it was.
constexpr std::size_t kListed = 1000;

// A key as one number that sorts the same way, for sorting millions at once.
unsigned __int128 SortKey(const RankKey& k) {
    // The score fills the bits from 80 up, turned round so that higher ones sort first; reached
    // takes 48 bits and the uid the lowest 32. A score of 100 becomes 2147483547 and sorts before
    // 99, which becomes 2147483548. The score must not be negative, or the subtraction overflows.
    return (unsigned __int128)(std::uint32_t(INT32_MAX - k.score)) << 80 |
           (unsigned __int128)(std::uint64_t(k.reached) & ((1ull << 48) - 1)) << 32 | std::uint32_t(k.uid);
}

std::int32_t ScoreOf(unsigned __int128 sortKey) {
    return INT32_MAX - std::int32_t(std::uint32_t(sortKey >> 80));
}

// Which of a player's four stored figures (classic, speed, tournament total, older total) a
// column shows under `window`; -1 for none.
int FigureFor(Column column, const WindowState& window, std::int64_t tournamentWindow,
              std::int64_t resultWindow) {
    // With current 200 and previous 100, a total that belongs to window 100 is absent from the
    // tournament column and shows as the result, without any write to the player. The kNoWindow
    // checks keep players without a window from matching a state without one.
    switch (column) {
        case Column::BestScoreClassic:
            return 0;
        case Column::BestScoreSpeed:
            return 1;
        case Column::TournamentScore:
            return window.current != kNoWindow && tournamentWindow == window.current ? 2 : -1;
        case Column::TournamentScoreResult:
            if (window.previous == kNoWindow) return -1;
            if (tournamentWindow == window.previous) return 2;
            return resultWindow == window.previous ? 3 : -1;
    }
    return -1;
}
}  // namespace

// The order of the indexes has to match the Column values, which IndexOf uses as subscripts. Each
// callback holds this, so the book must stay at one address.
ScoreBook::ScoreBook()
    : indexes_{RankIndex([this](Slot s) { return KeyOf(s, Column::BestScoreClassic); }),
               RankIndex([this](Slot s) { return KeyOf(s, Column::BestScoreSpeed); }),
               RankIndex([this](Slot s) { return KeyOf(s, Column::TournamentScore); }),
               RankIndex([this](Slot s) { return KeyOf(s, Column::TournamentScoreResult); })} {
    WindowNumber(kNoWindow);  // number 0
}

std::uint16_t ScoreBook::WindowNumber(std::int64_t window) {
    // The next free number is the size of windows_, so windows_[number] gives the window back.
    auto [it, added] = windowNumbers_.try_emplace(window, std::uint16_t(windows_.size()));
    if (added) windows_.push_back(window);
    return it->second;
}

ScoreEntry ScoreBook::Effective(const Player& p, Column column) const {
    int i = FigureFor(column, window_, windows_[p.tournamentWindow], windows_[p.resultWindow]);
    return i < 0 ? ScoreEntry{} : ScoreEntry{p.score[i], p.reached[i].get()};
}

RankKey ScoreBook::KeyOf(Slot slot, Column column) const {
    const Player& p = players_[slot];
    ScoreEntry e = Effective(p, column);
    return {e.value, e.reached, p.uid};
}

bool ScoreBook::Listed(Slot slot, Column column) const {
    RankKey key = KeyOf(slot, column);
    return key.score > 0 && IndexOf(column).Ahead(key) < kListed;
}

ScoreBook::Slot ScoreBook::Store(const PlayerRecord& r) {
    if (r.uid < 0) return kNoSlot;
    if (std::size_t(r.uid) >= slotOf_.size()) slotOf_.grow(std::size_t(r.uid) + 1, kNoSlot);
    Slot& slot = slotOf_[std::size_t(r.uid)];
    if (slot == kNoSlot) {
        slot = Slot(players_.size());
        players_.emplace_back();
    }
    Player& p = players_[slot];
    p.uid = r.uid;
    // The comparison uses the shortened name; otherwise an overlong one would differ on every
    // write and be added to the arena again.
    if (Name(p) != std::string_view(r.uname).substr(0, NameArena::kMaxLength)) {
        p.nameAt = names_.Add(r.uname);
        p.nameLength = std::uint8_t(std::min(r.uname.size(), NameArena::kMaxLength));
    }
    p.tournamentWindow = WindowNumber(r.tournamentWindow);
    p.resultWindow = WindowNumber(r.resultWindow);
    // This order is the one that FigureFor's numbers 0 to 3 refer to.
    const ScoreEntry* entries[] = {&r.classic, &r.speed, &r.tournament, &r.result};
    for (int i = 0; i < 4; ++i) {
        p.score[i] = entries[i]->value;
        p.reached[i].set(entries[i]->reached);
    }
    p.version.set(r.version);
    return slot;
}

void ScoreBook::Load(const PlayerRecord& record) {
    if (record.uid < 0) return;
    if (std::size_t(record.uid) < slotOf_.size() && slotOf_[std::size_t(record.uid)] != kNoSlot &&
        players_[slotOf_[std::size_t(record.uid)]].version.get() >= record.version)
        return;
    Store(record);
}

void ScoreBook::Apply(const PlayerRecord& record) {
    if (record.uid < 0) return;
    bool known = std::size_t(record.uid) < slotOf_.size() && slotOf_[std::size_t(record.uid)] != kNoSlot;
    if (known) {
        Slot slot = slotOf_[std::size_t(record.uid)];
        if (players_[slot].version.get() >= record.version) return;
        // The generation moves for the old place as well as the new: a player who drops out of the
        // listed places changes the list too. Erase needs the old keys, so this loop runs before
        // Store.
        for (Column c : kAllColumns) {
            if (Listed(slot, c)) ++generations_[std::size_t(c)];
            if (KeyOf(slot, c).score > 0) IndexOf(c).Erase(slot);
        }
    }
    Slot slot = Store(record);
    for (Column c : kAllColumns) {
        if (KeyOf(slot, c).score <= 0) continue;
        IndexOf(c).Insert(slot);
        if (Listed(slot, c)) ++generations_[std::size_t(c)];
    }
}

void ScoreBook::Reindex(Column column) {
    std::vector<unsigned __int128> keys;
    keys.reserve(players_.size());  // address space only: pages no key reaches are never touched
    for (Slot s = 0; s < players_.size(); ++s) {
        RankKey key = KeyOf(s, column);
        if (key.score > 0) keys.push_back(SortKey(key));
    }
    std::sort(keys.begin(), keys.end());
    std::vector<RankIndex::Entry> entries(keys.size());
    // The low 32 bits of a sort key are the uid, which leads back to the slot.
    for (std::size_t i = 0; i < keys.size(); ++i)
        entries[i] = {slotOf_[std::uint32_t(keys[i])], ScoreOf(keys[i])};
    keys = {};
    IndexOf(column).AssignSorted(entries);
    ++generations_[std::size_t(column)];
}

void ScoreBook::FinishLoad(const WindowState& window) {
    // The window is set before the sorting, because the tournament keys depend on it.
    if (window.current != kNoWindow && window.current > window_.current) window_ = window;
    // One column at a time: the sort keys of only one are in memory.
    for (Column c : kAllColumns) Reindex(c);
}

bool ScoreBook::SetWindow(const WindowState& window) {
    if (window.current == kNoWindow || window.current <= window_.current) return false;
    window_ = window;
    // The other columns read the same under any window and keep their order.
    for (Column c : kTournamentColumns) Reindex(c);
    return true;
}

RankData ScoreBook::View(const PlayerRecord& r) const {
    const ScoreEntry* figures[] = {&r.classic, &r.speed, &r.tournament, &r.result};
    auto shown = [&](Column column) {
        int i = FigureFor(column, window_, r.tournamentWindow, r.resultWindow);
        return i < 0 ? 0 : figures[i]->value;
    };
    return RankData{r.uid,
                    r.uname,
                    shown(Column::BestScoreClassic),
                    shown(Column::BestScoreSpeed),
                    shown(Column::TournamentScore),
                    shown(Column::TournamentScoreResult),
                    -1};
}

void ScoreBook::AppendRecord(std::string& out, const Player& p, std::int32_t position) const {
    WireFormat::AppendRecord(
        out, p.uid, Name(p),
        {Effective(p, Column::BestScoreClassic).value, Effective(p, Column::BestScoreSpeed).value,
         Effective(p, Column::TournamentScore).value, Effective(p, Column::TournamentScoreResult).value},
        position);
}

void ScoreBook::AppendTop(std::string& out, Column column, std::size_t limit) const {
    out += '[';
    std::int32_t position = 0;
    IndexOf(column).VisitTop(limit, [&](Slot s) {
        // position is 0 only before the first player, so it also decides about the comma.
        if (position) out += ',';
        AppendRecord(out, players_[s], ++position);
    });
    out += ']';
}

void ScoreBook::AppendMine(std::string& out, std::int32_t uid, Column column) const {
    if (uid < 0 || std::size_t(uid) >= slotOf_.size() || slotOf_[std::size_t(uid)] == kNoSlot) {
        out += "[]";
        return;
    }
    Slot slot = slotOf_[std::size_t(uid)];
    // The name is fetched while the position is searched for: the two cache misses overlap.
    __builtin_prefetch(Name(players_[slot]).data());
    RankKey key = KeyOf(slot, column);
    out += '[';
    // Ahead counts from 0 and positions from 1; a player without a score is not in the index and
    // gets -1.
    AppendRecord(out, players_[slot], key.score > 0 ? std::int32_t(IndexOf(column).Ahead(key) + 1) : -1);
    out += ']';
}

}  // namespace server
