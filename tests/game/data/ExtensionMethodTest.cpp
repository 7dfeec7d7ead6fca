/*
 * Exercises the helpers that wire buttons, reorder lists, search the node tree, clamp numbers and
 * fill text components. The tests run on a live engine context because the buttons, texts and
 * searched nodes hang below its root. The click sound is a static hook shared by every button, and
 * errors are observed by draining the engine log before and after a call.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/ExtensionMethod.h"
#include "support/EngineFixture.h"

using KeshCore::ExtensionMethod;

class ExtensionMethodTest : public testing_support::EngineTest {
protected:
    // The hook is static and its lambda captures a test's local vector by reference, so it must be
    // cleared before another test can press a button.
    ~ExtensionMethodTest() override { ExtensionMethod::buttonSound = nullptr; }
    engine::Node* Add(engine::Node* parent, const char* name) { return parent->CreateChild(name); }
};

TEST_F(ExtensionMethodTest, SetActionReplacesTheHandlersAndPlaysTheSoundAfterTheAction) {
    std::vector<std::string> calls;
    ExtensionMethod::buttonSound = [&] { calls.push_back("sound"); };
    auto* button = Add(root(), "btn")->AddComponent<engine::Button>();
    button->onClick.AddListener([&] { calls.push_back("old"); });
    ExtensionMethod::SetAction(button, [&] { calls.push_back("first"); });
    // The second call drops both the listener added directly and the action set just before, so
    // one press gives a single action, then the sound.
    ExtensionMethod::SetAction(button, [&] { calls.push_back("action"); });
    button->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"action", "sound"}));

    calls.clear();
    ExtensionMethod::SetAction(
        button, [&] { calls.push_back("quiet"); }, false);
    button->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"quiet"}));
}

TEST_F(ExtensionMethodTest, SwapMovesAnElementUpTheList) {
    // Element 3 moved to 1 is taken out and put back in front of B, giving ADBC. A target below
    // the source leaves the list alone, a negative target acts as 0, and a source outside the list
    // changes nothing.
    const struct {
        int from, to;
        std::string expected;
    } cases[] = {{3, 1, "ADBC"},  {1, 3, "ABCD"}, {2, 2, "ABCD"},  {3, 0, "DABC"},
                 {3, -2, "DABC"}, {9, 0, "ABCD"}, {-1, -3, "ABCD"}};
    for (const auto& c : cases) {
        std::vector<char> list{'A', 'B', 'C', 'D'};
        ExtensionMethod::Swap(list, c.from, c.to);
        EXPECT_EQ(std::string(list.begin(), list.end()), c.expected) << c.from << " -> " << c.to;
    }
}

// Two nodes named x lie two levels down, under b and c, and one lies three levels down under a1.
// Depth decides first, then child order, so the x under b wins although a comes before b.
TEST_F(ExtensionMethodTest, FindDeepChildsTakesTheShallowestMatchFirstInChildOrder) {
    engine::Node* start = Add(root(), "start");
    engine::Node* deep = Add(Add(Add(start, "a"), "a1"), "x");
    engine::Node* b = Add(start, "b");
    engine::Node* shallow = Add(b, "x");
    Add(Add(start, "c"), "x");
    Add(start, "start");

    EXPECT_EQ(ExtensionMethod::FindDeepChilds(start, "x"), shallow);
    EXPECT_EQ(ExtensionMethod::FindDeepChilds(start, "a1/x"), deep);
    // Each key is looked up among all descendants of the previous match, so "x" is found below "a"
    // although "a1" lies between them.
    EXPECT_EQ(ExtensionMethod::FindDeepChilds(start, std::vector<std::string>{"a", "x"}), deep);
    EXPECT_NE(ExtensionMethod::FindDeepChilds(start, "start"), start) << "the start never matches itself";
    EXPECT_EQ(ExtensionMethod::FindDeepChilds<engine::Button>(start, "x"), nullptr);

    // Empties the log so that the count below covers this one search.
    engine::Log::TakeLines();
    EXPECT_EQ(ExtensionMethod::FindDeepChilds(start, std::vector<std::string>{"b", "nope", "x"}), nullptr);
    auto lines = engine::Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u) << "the search stops at the first missing key";
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[0].text, "Error! Not found object with name \"nope\" - is child of object \"b\"");
    EXPECT_EQ(ExtensionMethod::FindDeepChilds(nullptr, "x"), nullptr);
}

TEST_F(ExtensionMethodTest, ClaimClampsLowFirst) {
    EXPECT_EQ(ExtensionMethod::Claim(-5, 0, 10), 0);
    EXPECT_EQ(ExtensionMethod::Claim(15, 0, 10), 10);
    EXPECT_EQ(ExtensionMethod::Claim(5, 0, 10), 5);
    EXPECT_EQ(ExtensionMethod::Claim(5, 10, 0), 0) << "min above max: raised to min, then lowered to max";
    EXPECT_FLOAT_EQ(ExtensionMethod::Claim(1.5f, 0.f, 1.f), 1.f);
}

TEST_F(ExtensionMethodTest, SetStringFillsFormatsAndShowsBadOnesAsTheyAre) {
    auto* text = Add(root(), "txt")->AddComponent<engine::Text>();
    ExtensionMethod::SetString(text, "{0} coins, {1} keys", 5, 2);
    EXPECT_EQ(text->text, "5 coins, 2 keys");
    ExtensionMethod::SetString(text, 2.5f);
    EXPECT_EQ(text->text, "2.5");
    // A lone string is shown verbatim, with its braces, because no arguments were given to fill
    // it.
    ExtensionMethod::SetString(text, std::string("plain {0}"));
    EXPECT_EQ(text->text, "plain {0}");
    engine::Log::TakeLines();
    // Index 1 has no argument when only one is passed, so the raw format is shown and one line is
    // logged.
    ExtensionMethod::SetString(text, "{1} missing", 5);
    EXPECT_EQ(text->text, "{1} missing");
    EXPECT_EQ(engine::Log::TakeLines().size(), 1u);
}
