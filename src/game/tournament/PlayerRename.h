#pragma once
#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace Vexbrook {

// The leaderboard's and the lobby's rule for a name typed into their name field: a blank name
// or the current one sends nothing (the field shows the current name again); any other is posted
// as the player's new name.
class PlayerRename {
public:
    // typed is neither blank nor the current name with its outer spaces trimmed.
    static bool IsNewName(const std::string& typed, const std::string& current);
    // Posts the name; when the server answers, the player's stored name becomes the one the
    // server keeps and renamed runs. Without an answer nothing happens. The post is hosted by host.
    static void Post(const std::string& name, engine::Component* host, std::function<void()> renamed);
};

}  // namespace Vexbrook
