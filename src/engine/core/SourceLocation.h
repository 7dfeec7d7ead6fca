#pragma once

namespace engine {

// Where a call came from, filled in at the caller by a default argument:
//   void Pay(int n, SourceLocation from = SourceLocation::current());
// std::source_location would do, but clang 14 cannot build libstdc++'s; the builtins below are
// in every GCC and clang we build with. `function` is the bare name ("ClaimCoin"), the same on both.
struct SourceLocation {
    const char* file = "";
    unsigned line = 0;
    const char* function = "";

    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            unsigned line = __builtin_LINE(),
                                            const char* function = __builtin_FUNCTION()) {
        return {file, line, function};
    }
};

}  // namespace engine
