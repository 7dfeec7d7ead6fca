/*
 * Decides whether a typed name is worth sending and posts it to the score server. The reply, not
 * the typed text, is stored as the player's name, so the game follows what the server kept.
 */
#include "game/tournament/PlayerRename.h"

#include <optional>
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/data/HttpController.h"

namespace Vexbrook {
namespace {
constexpr const char* kSpaces = " \t\r\n";

std::string Trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(kSpaces);
    // All spaces or empty: without this return, substr would get npos as its start and throw.
    if (first == std::string::npos) return {};
    // " Ann " has first 1 and last 3, so 3 characters are taken.
    return s.substr(first, s.find_last_not_of(kSpaces) - first + 1);
}
}  // namespace

bool PlayerRename::IsNewName(const std::string& typed, const std::string& current) {
    return !Trimmed(typed).empty() && typed != Trimmed(current);
}

void PlayerRename::Post(const std::string& name, engine::Component* host, std::function<void()> renamed) {
    DataManager& data = DataManager::Instance();
    HttpController::PostRequest(
        AllRankData::RankData(data.Uid(), name), host,
        [renamed = std::move(renamed)](std::optional<AllRankData::RankData> reply) {
            if (!reply)
                return engine::Log::Warning("rename: the score server did not answer; the name stays");
            DataManager::Instance().SetUname(reply->uname);
            if (renamed) renamed();
        });
}

}  // namespace Vexbrook
