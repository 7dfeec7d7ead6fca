#pragma once
#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include "engine/math/Vec.h"

namespace KeshCore {

namespace detail {
// A visitor that does nothing, used for the PlainRecord test. Fields returns void, so the test
// looks only at whether the call fits, not at its body; a member of an unsupported type fails
// later, at a static_assert.
struct FieldProbe {
    template <class T>
    void operator()(const char*, T&) {}
};
template <class T>
struct IsVector : std::false_type {};
// Matches std::vector with its default allocator; other containers end at a static_assert.
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
}  // namespace detail

// A plain record lists its members once, in their stored order:
//     static void Fields(auto& self, auto& field) { field("Key", self.Key); field("TotalKey", self.TotalKey);
//     }
template <class R>
concept PlainRecord = requires(R& r, detail::FieldProbe& probe) {
    R::Fields(r, probe);
};

// Enumerations are stored as numbers; a stored number is accepted when IsDefined (found next to
// the enumeration) says the enumeration has it.
template <class E>
concept CheckedEnum = std::is_enum_v<E> && requires(E e) {
    { IsDefined(e) } -> std::convertible_to<bool>;
};

// The plain-record JSON reader and writer: compact JSON with one member per field, named as the
// field and in field order; numbers for integers and enumerations, true/false, strings, arrays
// for lists and objects for nested records and vectors (x, y, z). Reading is strict about types
// and ranges (a damaged document is refused with the reason) and lenient about missing members,
// which keep their defaults. Nothing is thrown.
class JsonRecord {
public:
    template <PlainRecord R>
    static nlohmann::ordered_json Write(const R& record) {
        return ToValue(record);
    }
    // The text of Write(record).dump(), written straight out: a run stored after every shot
    // builds no document on the way.
    template <PlainRecord R>
    static std::string ToText(const R& record) {
        std::string text;
        ToText(record, text);
        return text;
    }
    // The same into text, replacing what it held: a buffer kept by the caller is reused.
    template <PlainRecord R>
    static void ToText(const R& record, std::string& text) {
        text.clear();
        text.reserve(1024);
        AppendText(text, record);
    }

    template <PlainRecord R>
    static std::optional<R> Read(const nlohmann::json& doc, std::string* why = nullptr) {
        // Starts from the type's defaults, which a missing member then keeps. On failure the
        // half-filled record is dropped; on success why is left untouched.
        R record{};
        std::string reason;
        if (FromValue(doc, record, reason)) return record;
        if (why) *why = reason;
        return std::nullopt;
    }
    template <PlainRecord R>
    static std::optional<R> FromText(std::string_view text, std::string* why = nullptr) {
        // The false turns off exceptions: broken text comes back as a discarded value instead.
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded()) {
            if (why) *why = "not JSON";
            return std::nullopt;
        }
        return Read<R>(doc, why);
    }

private:
    struct Writer {
        nlohmann::ordered_json& out;
        template <class T>
        void operator()(const char* name, const T& value) {
            out[name] = ToValue(value);
        }
    };

    // One is made per object, so first starts afresh for a nested record and commas fall only
    // between members.
    struct TextWriter {
        std::string& out;
        bool first = true;
        template <class T>
        void operator()(const char* name, const T& value) {
            if (!first) out += ',';
            first = false;
            AppendString(out, name);
            out += ':';
            AppendText(out, value);
        }
    };

    struct Reader {
        const nlohmann::json& in;
        std::string& why;
        bool ok = true;
        template <class T>
        void operator()(const char* name, T& value) {
            // After the first failure the remaining fields are passed over, so why keeps the
            // reason of that one.
            if (!ok) return;
            auto it = in.find(name);
            // Absent is fine, but a member present as null goes on to FromValue and is refused.
            if (it == in.end()) return;
            if (FromValue(*it, value, why)) return;
            ok = false;
            // Each level puts its name in front, so a bad X in a placed block reads
            // "ListBlocksData": "X": not a 32-bit integer. The position in the list is not told.
            why = "\"" + std::string(name) + "\": " + why;
        }
    };

    // Floats are written in their shortest form, as the player would read them (0.34, not
    // 0.3400000035762787).
    static double Shortest(float f) {
        char buf[32];
        // The detour through text is what shortens it: a direct cast to double would carry the
        // float's rounding error along.
        auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
        double d = 0;
        std::from_chars(buf, end, d);
        return d;
    }

    template <class T>
    static nlohmann::ordered_json ToValue(const T& value) {
        if constexpr (PlainRecord<T>) {
            nlohmann::ordered_json out = nlohmann::ordered_json::object();
            Writer writer{out};
            T::Fields(value, writer);
            return out;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (detail::IsVector<T>::value) {
            nlohmann::ordered_json out = nlohmann::ordered_json::array();
            for (const auto& element : value) out.push_back(ToValue(element));
            return out;
        } else if constexpr (std::is_same_v<T, engine::Vec3>) {
            // The library turns a list of name and value pairs into an object, here with x, y and
            // z in that order.
            return {{"x", Shortest(value.x)}, {"y", Shortest(value.y)}, {"z", Shortest(value.z)}};
        } else if constexpr (std::is_same_v<T, float>) {
            return Shortest(value);
        } else {
            static_assert(std::is_same_v<T, int> || std::is_same_v<T, bool> ||
                          std::is_same_v<T, std::string>);
            return value;
        }
    }

    // A string as the document's dump writes it (escapes; broken UTF-8 replaced). ASCII is
    // escaped here as the dump does it; other text goes through the dump, which checks its UTF-8.
    static void AppendString(std::string& out, std::string_view text) {
        const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
        if (!ascii) {
            out += nlohmann::ordered_json(text).dump(-1, ' ', false,
                                                     nlohmann::ordered_json::error_handler_t::replace);
            return;
        }
        out += '"';
        for (char c : text) AppendAsciiEscaped(out, c);
        out += '"';
    }
    static void AppendAsciiEscaped(std::string& out, char c) {
        switch (c) {
            case '"':
                out += "\\\"";
                return;
            case '\\':
                out += "\\\\";
                return;
            case '\b':
                out += "\\b";
                return;
            case '\f':
                out += "\\f";
                return;
            case '\n':
                out += "\\n";
                return;
            case '\r':
                out += "\\r";
                return;
            case '\t':
                out += "\\t";
                return;
            default:
                break;
        }
        if (c >= 0x20) {
            out += c;
            return;
        }
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\u00";
        out += kHex[(c >> 4) & 0xf];
        out += kHex[c & 0xf];
    }
    // A number as the document's dump writes it: its own shortest form, "100.0" for a whole
    // number, "null" for what JSON cannot hold.
    static void AppendNumber(std::string& out, double d) {
        if (!std::isfinite(d)) {
            out += "null";
            return;
        }
        char buf[64];
        out.append(buf, nlohmann::detail::to_chars(buf, buf + sizeof buf, d));
    }
    static void AppendInt(std::string& out, long long n) {
        char buf[24];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
    }

    template <class T>
    static void AppendText(std::string& out, const T& value) {
        // Must stay in step with ToValue, branch for branch, since ToText promises the same text
        // as dump. A Vec3 of 1, 0.5 and 0 gives {"x":1.0,"y":0.5,"z":0.0}.
        if constexpr (PlainRecord<T>) {
            out += '{';
            TextWriter writer{out};
            T::Fields(value, writer);
            out += '}';
        } else if constexpr (std::is_enum_v<T>) {
            AppendInt(out, static_cast<long long>(static_cast<std::underlying_type_t<T>>(value)));
        } else if constexpr (detail::IsVector<T>::value) {
            out += '[';
            for (size_t i = 0; i < value.size(); ++i) {
                if (i) out += ',';
                AppendText(out, value[i]);
            }
            out += ']';
        } else if constexpr (std::is_same_v<T, engine::Vec3>) {
            out += "{\"x\":";
            AppendNumber(out, Shortest(value.x));
            out += ",\"y\":";
            AppendNumber(out, Shortest(value.y));
            out += ",\"z\":";
            AppendNumber(out, Shortest(value.z));
            out += '}';
        } else if constexpr (std::is_same_v<T, float>) {
            AppendNumber(out, Shortest(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_same_v<T, int>) {
            AppendInt(out, value);
        } else {
            static_assert(std::is_same_v<T, std::string>);
            AppendString(out, value);
        }
    }

    template <class T>
    static bool FromValue(const nlohmann::json& j, T& out, std::string& why) {
        if constexpr (PlainRecord<T>) {
            if (!j.is_object()) return Refuse(why, "not an object");
            Reader reader{j, why};
            T::Fields(out, reader);
            return reader.ok;
        } else if constexpr (CheckedEnum<T>) {
            // An enumeration without IsDefined can be written but not read: it skips this branch
            // and stops the build at the last static_assert.
            int n = 0;
            if (!FromValue(j, n, why)) return false;
            // Set before the check, so a refused number stays in out; Read then discards the whole
            // record.
            out = static_cast<T>(n);
            return IsDefined(out) || Refuse(why, "no such member " + std::to_string(n));
        } else if constexpr (detail::IsVector<T>::value) {
            if (!j.is_array()) return Refuse(why, "not an array");
            // A stored list replaces the default one instead of adding to it, and one bad element
            // refuses the whole list.
            out.clear();
            out.reserve(j.size());
            for (const auto& element : j) {
                typename T::value_type value{};
                if (!FromValue(element, value, why)) return false;
                out.push_back(std::move(value));
            }
            return true;
        } else if constexpr (std::is_same_v<T, engine::Vec3>) {
            if (!j.is_object()) return Refuse(why, "not an object");
            for (auto [name, field] :
                 {std::pair{"x", &out.x}, std::pair{"y", &out.y}, std::pair{"z", &out.z}}) {
                // A missing component keeps its value, as a missing member does.
                auto it = j.find(name);
                if (it != j.end() && !FromValue(*it, *field, why)) return false;
            }
            return true;
        } else if constexpr (std::is_same_v<T, int>) {
            return ReadInt(j, out) || Refuse(why, "not a 32-bit integer");
        } else if constexpr (std::is_same_v<T, float>) {
            if (!j.is_number()) return Refuse(why, "not a number");
            // The range is checked while the value is still a double, since converting one beyond
            // float's range is undefined. 1e39 is refused, while a whole number such as 3 is
            // accepted.
            const double d = j.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
                return Refuse(why, "out of range");
            out = float(d);
            return true;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return Refuse(why, "not true or false");
            out = j.get<bool>();
            return true;
        } else {
            static_assert(std::is_same_v<T, std::string>);
            if (!j.is_string()) return Refuse(why, "not a string");
            out = j.get<std::string>();
            return true;
        }
    }

    static bool ReadInt(const nlohmann::json& j, int& out) {
        // The parser keeps non-negative integers as unsigned and negative ones as signed, so each
        // kind has its own check: 3000000000 is refused here and -5 passes below. 5.0 counts as a
        // float and is refused as well.
        if (j.is_number_unsigned()) {
            const uint64_t u = j.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<int>::max())) return false;
            out = int(u);
            return true;
        }
        if (!j.is_number_integer()) return false;
        const int64_t v = j.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = int(v);
        return true;
    }

    // Returns false, so a caller can write the test and its reason as one expression; earlier text
    // in why is overwritten.
    static bool Refuse(std::string& why, std::string reason) {
        why = std::move(reason);
        return false;
    }
};

}  // namespace KeshCore
