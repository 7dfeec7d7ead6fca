#pragma once
#include <utility>

namespace Vexbrook {

// The one answer a higher floor registers for an interface a lower floor declares (a maker, a
// finder): set by the higher floor's static registration, asked by the lower floor. Empty until
// set, for a program built without that floor. One slot per answer type.
template <class Answer>
class Registered {
public:
    static bool Set(Answer answer) {
        Slot() = std::move(answer);
        return true;
    }
    static const Answer& Get() { return Slot(); }

private:
    static Answer& Slot() {
        static Answer answer;
        return answer;
    }
};

}  // namespace Vexbrook
