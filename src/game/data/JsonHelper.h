#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "game/data/JsonRecord.h"

namespace KeshCore {

// JSON documents whose top level is an array or a list: the plain-record reader and writer only
// handle objects, so the sequence travels in a wrapper, {"array":[...]} or {"list":[...]}.
class JsonHelper {
public:
    template <class T>
    struct WrapperArray {
        std::vector<T> array;
        static void Fields(auto& self, auto& field) { field("array", self.array); }
    };
    template <class T>
    struct WrapperList {
        std::vector<T> list;
        static void Fields(auto& self, auto& field) { field("list", self.list); }
    };

    // nullopt, with the reader's reason in why, when the document is not one.
    template <class T>
    static std::optional<std::vector<T>> FromJsonArray(std::string_view json, std::string* why = nullptr) {
        auto wrapper = JsonRecord::FromText<WrapperArray<T>>(json, why);
        return wrapper ? std::optional(std::move(wrapper->array)) : std::nullopt;
    }
    template <class T>
    static std::string ToJsonArray(const std::vector<T>& array) {
        return JsonRecord::ToText(WrapperArray<T>{array});
    }
    template <class T>
    static std::optional<std::vector<T>> FromJsonList(std::string_view json, std::string* why = nullptr) {
        auto wrapper = JsonRecord::FromText<WrapperList<T>>(json, why);
        return wrapper ? std::optional(std::move(wrapper->list)) : std::nullopt;
    }
    template <class T>
    static std::string ToJsonList(const std::vector<T>& list) {
        return JsonRecord::ToText(WrapperList<T>{list});
    }
};

}  // namespace KeshCore
