#pragma once

namespace Vexbrook {

// How long to wait before asking an unanswering server again: a second at first, twice as long
// after each further failure, never more than half a minute, and a second again once it answers.
// A server that is down then costs a request every half minute instead of one every frame.
class RetryDelay {
public:
    static constexpr double First = 1;
    static constexpr double Longest = 30;

    // The wait before the next attempt; the one after it doubles.
    double Next();
    // The server answered.
    void Reset() { upcoming = First; }
    // What Next() gives next.
    double Upcoming() const { return upcoming; }

private:
    double upcoming = First;
};

}  // namespace Vexbrook
