#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One command line of an automation script.
struct ScriptLine {
    int number = 0;  // 1-based line in the file
    std::vector<std::string> words;
};

// Splits a script into commands: one a line, `#` starts a comment, an argument with spaces is
// written in double quotes, and inside quotes \" and \\ stand for a quote and a backslash.
class ScriptParser {
public:
    // nullopt and a reason when a quote is left open or an escape is unknown.
    static std::optional<std::vector<std::string>> SplitLine(const std::string& line, std::string* error);
    static std::vector<ScriptLine> Parse(const std::string& text, int* badLine, std::string* error);
};

}  // namespace engine
