#pragma once
#include <string>

namespace engine {
class Text;
}

namespace Vexbrook {

// How the end-of-run popups show their scores: the best as the header shows it ("--" before
// there is one), and the big numbers counted up with a pop when they land.
class ScoreTexts {
public:
    static constexpr float COUNT_UP_SECONDS = 0.9f;
    static constexpr float POP_SECONDS = 0.3f;

    static std::string BestText(int best);
    static void Show(engine::Text* txtScore, engine::Text* txtBestScore, int score, int best);
    // Counts the text up from 0 to value, then pops it; it ends on value exactly.
    static void CountUp(engine::Text* text, int value);
};

}  // namespace Vexbrook
