/*
 * Reads posted records from JSON and writes records and tournament times back as JSON. ParsePost
 * checks size, syntax, name and numbers in that order and gives the first reason for refusal as a
 * text. Reading goes through the JSON library, while records are appended piece by piece to a
 * string the caller owns. Nothing here keeps state between calls.
 */
#include "server/WireFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace server {
namespace {

using Json = nlohmann::json;

std::optional<std::int64_t> IntegerMember(const Json& value) {
    // The parser stores non-negative integers as unsigned, so they are compared before any
    // conversion to signed: 18446744073709551615 read as a signed 64-bit number would become -1
    // and pass the range test below. 2147483647 is accepted, 2147483648 is not.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > std::uint64_t(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return std::int64_t(v);
    }
    // Fractions, texts and null end here; 5.0 is refused too, since the parser keeps it as a
    // floating-point number.
    if (!value.is_number_integer()) return std::nullopt;
    auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return v;
}

// Reads an optional 32-bit member into `out`; an empty text when fine, the reason otherwise.
std::string ReadInt(const Json& body, const char* name, bool scoreRules, std::int32_t& out) {
    auto it = body.find(name);
    if (it == body.end()) return {};
    auto v = IntegerMember(*it);
    if (!v) return std::string("\"") + name + "\" is not a 32-bit integer";
    if (scoreRules && *v < 0) return std::string("\"") + name + "\" is negative";
    out = std::int32_t(*v);
    return {};
}

// Records are written by hand: building a JSON tree of a hundred records costs far more than
// the rest of a ranking request.
void AppendName(std::string& out, std::string_view name) {
    out += '"';
    for (char c : name) {
        if (c == '"' || c == '\\') out += '\\';
        // Only plain ASCII names are ever accepted; anything else came from an edited database.
        out += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80) ? '?' : c;
    }
    out += '"';
}

// The key carries its own punctuation, such as the leading comma, quotes and colon. The longest
// 64-bit value takes 20 characters with its sign, so the buffer always suffices.
void AppendMember(std::string& out, std::string_view key, std::int64_t value) {
    out += key;
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof(digits), value).ptr);
}

}  // namespace

bool WireFormat::ValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
    };
    return std::all_of(name.begin(), name.end(), allowed) && name.find_first_not_of(' ') != name.npos;
}

std::variant<RankData, std::string> WireFormat::ParsePost(std::string_view body) {
    if (body.size() > kMaxBodyBytes) return std::string("body larger than 16 KiB");
    // With exceptions turned off, a syntax error comes back as a discarded value, which must be
    // tested before anything else is asked of it.
    Json json = Json::parse(body, nullptr, false);
    if (json.is_discarded()) return std::string("malformed JSON");
    if (!json.is_object()) return std::string("body is not a JSON object");
    // ReadInt accepts an absent member, so the presence of "uid" has to be checked on its own.
    if (!json.contains("uid")) return std::string("\"uid\" is missing");
    auto name = json.find("uname");
    if (name == json.end() || !name->is_string()) return std::string("\"uname\" is not a text");
    RankData r;
    r.uname = name->get<std::string>();
    if (!ValidName(r.uname)) return std::string("\"uname\" is not 1 to 32 letters, digits and spaces");
    // All six reads run, in the written order, before the loop looks at the first result; the
    // record may be partly filled by then, but it is dropped on any error. Only the four scores
    // refuse negative values, so "uid" and "position" may be below zero.
    for (auto error : {ReadInt(json, "uid", false, r.uid), ReadInt(json, "position", false, r.position),
                       ReadInt(json, "best_score_classic", true, r.best_score_classic),
                       ReadInt(json, "best_score_speed", true, r.best_score_speed),
                       ReadInt(json, "tournament_score", true, r.tournament_score),
                       ReadInt(json, "tournament_score_result", true, r.tournament_score_result)}) {
        if (!error.empty()) return error;
    }
    return r;
}

// Appends without clearing `out`, so a caller can put several records into one text and add its
// own separators. The order of `scores` must match the keys below, as nothing else ties a number
// to its name.
void WireFormat::AppendRecord(std::string& out, std::int32_t uid, std::string_view name,
                              const std::array<std::int32_t, 4>& scores, std::int32_t position) {
    AppendMember(out, R"({"uid":)", uid);
    out += R"(,"uname":)";
    AppendName(out, name);
    AppendMember(out, R"(,"best_score_classic":)", scores[0]);
    AppendMember(out, R"(,"best_score_speed":)", scores[1]);
    AppendMember(out, R"(,"tournament_score":)", scores[2]);
    AppendMember(out, R"(,"tournament_score_result":)", scores[3]);
    AppendMember(out, R"(,"position":)", position);
    out += '}';
}

std::string WireFormat::Write(const RankData& r) {
    std::string out;
    AppendRecord(out, r.uid, r.uname,
                 {r.best_score_classic, r.best_score_speed, r.tournament_score, r.tournament_score_result},
                 r.position);
    return out;
}

std::string WireFormat::Write(const TournamentTimeData& window) {
    // Doubled braces are literal ones to fmt; the single pairs take the three times.
    return fmt::format(R"({{"startEpochTime":{},"endEpochTime":{},"currentEpochTime":{}}})",
                       window.startEpochTime, window.endEpochTime, window.currentEpochTime);
}

}  // namespace server
