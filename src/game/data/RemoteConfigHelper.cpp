/*
 * Turns the text of remote settings into ints, floats, bools and int lists. A typed read fetches
 * the text by key, parses it strictly, and on failure logs a warning and parses the default from
 * the settings table instead. Ints and int lists are also cached per engine context, stamped with
 * the version of the remote values, so a changed version causes a new parse on the next read. The
 * same table supplies the defaults registered with the service and the fallback when the service
 * has no value, so reads work even before registration.
 */
#include "game/data/RemoteConfigHelper.h"

#include <fmt/format.h>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/JsonHelper.h"

namespace Vexbrook {
namespace {
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Accepts the whole trimmed text or nothing: " +42 " gives 42, while "12.5" is refused because
// parsing stops at the point.
std::optional<int> ParseInt(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Parsed in 64 bits so that 2147483648 is read in full and then refused by the range check
    // below.
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return int(v);
}

std::optional<float> ParseFloat(std::string_view text) {
    // strtod needs a terminated string, which a view does not promise.
    const std::string s(Trimmed(text));
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    // On empty text strtod leaves end at the start, which is also the end of the text, so
    // emptiness needs its own test. The limit check comes before the cast: 1e39 is finite as a
    // double but does not fit a float.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(d) ||
        std::fabs(d) > std::numeric_limits<float>::max())
        return std::nullopt;
    return float(d);
}

// Case is ignored, so "TRUE" reads as true; other words such as "yes" give none.
std::optional<bool> ParseBool(std::string_view text) {
    std::string s(Trimmed(text));
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    return std::nullopt;
}

// The setting holds bare numbers, so they are wrapped into the document the JSON reader expects:
// "300, 200" becomes {"array":[300, 200]}. Empty text is a valid empty list, refused only when
// minCount is above zero.
std::optional<std::vector<int>> ParseIntList(const std::string& text, size_t minCount) {
    auto list = KeshCore::JsonHelper::FromJsonArray<int>(fmt::format("{{\"array\":[{0}]}}", text));
    if (!list || list->size() < minCount) return std::nullopt;
    return list;
}
}  // namespace

// The int lists of the running engine context as parsed, each with the version of the remote
// values it was parsed from. Entries are never erased, so a list handed out stays valid.
struct RemoteConfigHelper::ParsedLists {
    struct Entry {
        uint64_t version;
        std::vector<int> list;
    };
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Entry, std::less<>> byKey;
};

// The integers of the running engine context as parsed, each with the version of the remote values
// it was read from: the merges read theirs on every shot. A value that does not parse is not kept,
// so it is warned about on every read, as it always was.
struct RemoteConfigHelper::ParsedInts {
    struct Entry {
        uint64_t version;
        int value;
    };
    std::map<std::string, Entry, std::less<>> byKey;
};

// Built on first use and never changed afterwards, so the pointers Find returns into it stay
// valid. The typed getters do not consult the type column; the caller picks the getter that
// matches.
const std::vector<RemoteConfigHelper::Setting>& RemoteConfigHelper::Table() {
    static const std::vector<Setting> table = {
        {COIN_PER_QUEST, Type::Int, "30"},
        {LIFE, Type::Int, "1"},
        {START_BLOCK_256_PRICE, Type::Int, "50"},
        {START_BLOCK_512_PRICE, Type::Int, "100"},
        {START_BLOCK_1024_PRICE, Type::Int, "200"},
        {START_BLOCK_2048_PRICE, Type::Int, "300"},
        {START_BLOCK_4096_PRICE, Type::Int, "400"},
        {PREVIEW_BLOCK_PRICE, Type::Int, "250"},
        {COMBO_SCORES, Type::IntList, "0, 0, 20, 50, 100, 300, 500", 1},
        {COMBO_COINS, Type::IntList, "0, 0, 0, 1, 2, 3", 1},
        {ID_SPAWNING_DISTANCE, Type::Int, "6"},
        {INITIAL_ID_RECEIVE_COIN, Type::Int, "8"},
        {INITIAL_COIN_REWARD, Type::Int, "50"},
        {MIN_ELIMINATED_ID, Type::Int, "12"},
        {MAX_ELIMINATED_ID, Type::Int, "15"},
        {OVER_256K_COIN_REWARD, Type::Int, "300"},
        {ITEM_RATIOS, Type::IntList, "50, 25, 50", 1},
        {COIN_PER_BLOCK, Type::Int, "15"},
        {MIN_KEY, Type::Int, "4"},
        {MAX_KEY, Type::Int, "9"},
        {PIGGY_COIN_PER_BLOCK, Type::Int, "50"},
        {PIGGY_TIME_IN_SECONDS, Type::Int, "172800"},
        {PIGGY_BANK_LOWER_LIMIT, Type::Int, "3000"},
        {PIGGY_BANK_UPPER_LIMIT, Type::Int, "5000"},
        {STONE_MOVE_DOWN_SPEED, Type::Float, "0.0007"},
        {STONE_MOVE_UP_SPEED, Type::Float, "0.009"},
        {MERGE_MOVE_UP_COUNT, Type::Int, "6"},
        {NORMAL_MOVE_UP_COUNT, Type::Int, "3"},
        {X_COIN, Type::Int, "2"},
        {FREE_COIN, Type::Int, "100"},
        {FREE_COIN_TIME_IN_SECONDS, Type::Int, "600"},
        {FREE_SKILL, Type::Int, "1"},
        {SKILL_PRICES, Type::IntList, "300, 200", 2},  // one price per skill
        {IS_SHOWING_BANNER, Type::Bool, "false"},
        {TOURNAMENT_TIME, Type::Int, "180"},
        {REVIVE_PRICE, Type::Int, "200"},
    };
    return table;
}

// Compares the text of the keys, one row after another; null for a key outside the table.
const RemoteConfigHelper::Setting* RemoteConfigHelper::Find(const std::string& key) {
    for (const Setting& s : Table())
        if (key == s.key) return &s;
    return nullptr;
}

void RemoteConfigHelper::SetDefaultValues() {
    std::map<std::string, std::string> defaults;
    for (const Setting& s : Table()) defaults[s.key] = s.def;
    services::RemoteSettings::Instance().SetDefaults(defaults);
}

services::ConfigValue RemoteConfigHelper::GetValue(const std::string& key) {
    return services::RemoteSettings::Instance().GetValue(key);
}

std::string RemoteConfigHelper::DefaultText(const std::string& key) {
    const Setting* s = Find(key);
    return s ? s->def : "";
}

std::string RemoteConfigHelper::Text(const std::string& key) {
    services::ConfigValue v = GetValue(key);
    // Static marks a value the service holds neither remotely nor as a default. A key unknown to
    // the table as well ends up as empty text.
    return v.source == services::ValueSource::Static ? DefaultText(key) : v.text;
}

void RemoteConfigHelper::WarnDefault(const std::string& key, const std::string& text, const char* expected) {
    engine::Log::Warningf("remote setting \"{}\" = \"{}\" is not {}; using its default \"{}\"", key, text,
                          expected, DefaultText(key));
}

int RemoteConfigHelper::GetInt(std::string_view key) {
    // Taken before the text is read: if the values change in between, the entry carries the older
    // version and is parsed again next time.
    const uint64_t version = services::RemoteSettings::Instance().ValuesVersion();
    auto& byKey = engine::Engine::Current().Single<ParsedInts>().byKey;
    auto it = byKey.find(key);
    if (it != byKey.end() && it->second.version == version) return it->second.value;
    const std::string name(key);
    const std::string text = Text(name);
    if (auto v = ParseInt(text)) {
        byKey.insert_or_assign(name, ParsedInts::Entry{version, *v});
        return *v;
    }
    WarnDefault(name, text, "a 32-bit integer");
    // An unknown key has an empty default, which does not parse, so the result is 0.
    return ParseInt(DefaultText(name)).value_or(0);
}

std::string RemoteConfigHelper::GetString(const std::string& key) {
    return Text(key);
}

float RemoteConfigHelper::GetFloat(const std::string& key) {
    const std::string text = Text(key);
    if (auto v = ParseFloat(text)) return *v;
    WarnDefault(key, text, "a number");
    return ParseFloat(DefaultText(key)).value_or(0.0f);
}

bool RemoteConfigHelper::GetBool(const std::string& key) {
    const std::string text = Text(key);
    if (auto v = ParseBool(text)) return *v;
    WarnDefault(key, text, "true or false");
    return ParseBool(DefaultText(key)).value_or(false);
}

// The reference points into a map node, which later insertions do not move. A refresh replaces the
// contents in place, so iterators and element references taken from the list must not be kept
// across calls.
const std::vector<int>& RemoteConfigHelper::GetIntList(std::string_view key) {
    const uint64_t version = services::RemoteSettings::Instance().ValuesVersion();
    auto& byKey = engine::Engine::Current().Single<ParsedLists>().byKey;
    auto it = byKey.find(key);
    if (it == byKey.end()) {
        const std::string name(key);
        // Unlike integers, a fallback list is cached too, so a malformed value is warned about
        // once per version, not on every read.
        it = byKey.emplace(name, ParsedLists::Entry{version, ParseIntListSetting(name)}).first;
    } else if (it->second.version != version) {
        it->second = {version, ParseIntListSetting(it->first)};
    }
    return it->second.list;
}

std::vector<int> RemoteConfigHelper::ParseIntListSetting(const std::string& key) {
    const Setting* s = Find(key);
    // With a minimum of 2, a remote "300" for the skill prices is refused and the default "300,
    // 200" is used.
    const size_t minCount = s ? s->minCount : 0;
    const std::string text = Text(key);
    if (auto v = ParseIntList(text, minCount)) return *v;
    WarnDefault(key, text, "a list of 32-bit integers");
    // The default is not held to the minimum count; an unknown key gives an empty list.
    return ParseIntList(DefaultText(key), 0).value_or(std::vector<int>{});
}

}  // namespace Vexbrook
