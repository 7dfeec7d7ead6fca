#pragma once
#include <string>
#include <string_view>

namespace server {

// The shared key that every request carries as its last path segment.
class AccessKey {
public:
    static constexpr std::string_view kDefault = "Hq4WzN7bKcV2pXe5TmYa8JdF3uGn6RsB9k";

    explicit AccessKey(std::string key = std::string(kDefault)) : key_(std::move(key)) {}
    // A usable key is made of letters and digits only (it travels in a URL path).
    static bool Valid(std::string_view key);
    // Takes the same time for every candidate of a given length, so that timing the answers
    // tells nothing about how much of a guess was right.
    bool Matches(std::string_view candidate) const;
    const std::string& text() const { return key_; }

private:
    std::string key_;
};

}  // namespace server
