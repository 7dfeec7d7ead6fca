#pragma once
#include <string>

namespace Vexbrook {

class GameManager;

// The moment a run begins, as the dashboards count it: the run's clock starts, the way it was
// entered is kept for its end, one more play is counted at the player's highest block ever, and
// "g_level_start" goes out with that count.
class RunStartEvent {
public:
    static void Send(GameManager& gameMng, const std::string& way);
};

}  // namespace Vexbrook
