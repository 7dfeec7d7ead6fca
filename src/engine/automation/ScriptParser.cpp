/*
 * Cuts script text into numbered lists of words for the runner. Parse hands each line to
 * SplitLine, which gives either all of its words or a reason for refusing it. The first refused
 * line discards the whole result, so no half-read script is returned.
 */
#include "engine/automation/ScriptParser.h"

#include <sstream>

namespace engine {

std::optional<std::vector<std::string>> ScriptParser::SplitLine(const std::string& line, std::string* error) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Only a # where a word would start opens a comment: a#b stays one word.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\') {
                    // The length is tested first, as the backslash may be the line's last
                    // character.
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        *error = "unknown escape in quotes (only \\\" and \\\\)";
                        return std::nullopt;
                    }
                    q = line[i++];
                }
                word += q;
            }
            if (!closed) {
                *error = "unclosed quote";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        // An empty pair of quotes still adds a word, so an argument can be the empty string.
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<ScriptLine> ScriptParser::Parse(const std::string& text, int* badLine, std::string* error) {
    std::vector<ScriptLine> out;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        auto words = SplitLine(line, error);
        if (!words) {
            *badLine = number;
            return {};
        }
        // Blank and comment lines give no entry but are counted, so a command on the third line
        // keeps number 3.
        if (!words->empty()) out.push_back({number, std::move(*words)});
    }
    *badLine = 0;
    return out;
}

}  // namespace engine
