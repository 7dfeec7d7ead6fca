#pragma once

namespace Vexbrook {

// The driver's view of the lobby: the "lobby" field of `dump` (countdown, the play button's
// face, the three games, total, rank, best total, counters, name, loading) and `scroll NAME ROW`,
// which brings row ROW of the list named NAME into view (the popup on screen first).
class TournamentAutomation {
public:
    static void Register();
};

}  // namespace Vexbrook
