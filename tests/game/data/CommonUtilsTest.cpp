/*
 * Checks the small shared helpers: random numbers, shortened names, ordinals, tournament tiers,
 * the name filter and the clock. Most tests are tables of input and result that sit on the edges
 * where the result changes. The seed test does without the fixture, because it has to build its
 * own engine contexts with a chosen seed.
 */
#include <set>
#include <vector>
#include "DataFixture.h"
#include "game/data/CommonUtils.h"

using Vexbrook::CommonUtils;

namespace {

class CommonUtilsTest : public data_test::DataTest {};

TEST_F(CommonUtilsTest, RandomExcludesMaxAndGivesMinForAnEmptyRange) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(CommonUtils::Random(2, 3), 2);
        EXPECT_EQ(CommonUtils::Random(5, 5), 5);
        seen.insert(CommonUtils::Random(1, 3));
    }
    // Over 200 draws, missing one of two equally likely values is practically impossible, so the
    // set shows both that 1 and 2 occur and that 3 does not.
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
}

TEST_F(CommonUtilsTest, RandomWithMinAboveMaxLogsAnErrorAndGivesMin) {
    EXPECT_EQ(CommonUtils::Random(9, 4), 9);
    EXPECT_EQ(CountLog(engine::LogLevel::Error, "min 9 is greater than max 4"), 1);
}

// The driver's --seed makes a run repeat; a relaunch starts the sequence again.
TEST(CommonUtilsSeedTest, TheSameSeedDrawsTheSameSequence) {
    testing_support::TempDir dir;
    // The context lives inside the lambda and ends with it, so each call is a complete relaunch
    // with the same seed and data folder.
    auto draw = [&] {
        engine::EngineConfig config;
        config.dataDir = dir.path();
        config.seed = 1234;
        engine::Engine context(config);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(CommonUtils::Random(0, 1000));
        return out;
    };
    const std::vector<int> first = draw();
    EXPECT_EQ(draw(), first);
    // Without this, a generator stuck on one number would pass the comparison above as well.
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 10u);
}

TEST_F(CommonUtilsTest, GetSubNameCutsAfterTenUtf16Units) {
    // "ElevenChars" has 11 units, so 10 stay and the dots follow. In the accented name the first
    // four characters count 4 units, which leaves room for "abcdef". Nine letters and an emoji
    // make 11 units, and a cut at 10 would split the emoji, so it goes entirely; eight letters and
    // an emoji make exactly 10 and stay whole.
    const struct {
        std::string name, shown;
    } cases[] = {
        {"", ""},
        {"TenLetters", "TenLetters"},
        {"ElevenChars", "ElevenChar..."},
        {"\xC3\xA9t\xC3\xA9 abcdefgh", "\xC3\xA9t\xC3\xA9 abcdef..."},  // two-byte letters count once
        // A character beyond the 16-bit plane takes two units, so it no longer fits at the end.
        {"abcdefghi\xF0\x9F\x98\x80", "abcdefghi..."},
        {"abcdefgh\xF0\x9F\x98\x80", "abcdefgh\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonUtils::GetSubName(c.name), c.shown) << c.name;
}

TEST_F(CommonUtilsTest, OrdinalNumbers) {
    const std::pair<int, std::string> cases[] = {{-3, ""},     {0, ""},       {1, "1st"},   {2, "2nd"},
                                                 {3, "3rd"},   {4, "4th"},    {11, "11th"}, {21, "21th"},
                                                 {22, "22th"}, {103, "103th"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(CommonUtils::GetOrdinalNumber(n), text) << n;
}

TEST_F(CommonUtilsTest, TournamentTierOfARank) {
    // Pairs such as 10 and 11, 50 and 51 or 1000 and 1001 hold both sides of a tier's border.
    // Ranks below 1 share tier 0 with the winner, and everything above 1000 is tier 9.
    const std::pair<int, int> cases[] = {{-5, 0},  {0, 0},   {1, 0},   {2, 1},    {3, 2},    {4, 3},
                                         {10, 3},  {11, 4},  {50, 4},  {51, 5},   {101, 6},  {300, 6},
                                         {301, 7}, {700, 7}, {701, 8}, {1000, 8}, {1001, 9}, {999999, 9}};
    for (const auto& [rank, tier] : cases) EXPECT_EQ(CommonUtils::GetTournamentIndex(rank), tier) << rank;
}

TEST_F(CommonUtilsTest, ValidateNameKeepsLettersDigitsAndSpaceOnly) {
    for (char32_t c : {U'a', U'z', U'A', U'Z', U'0', U'9', U' '}) EXPECT_EQ(CommonUtils::ValidateName(c), c);
    // U'\0' is the answer for a rejected character, so the zero character itself cannot be told
    // from a rejection.
    for (char32_t c : {U'_', U'\u00e9', U'-', U'\n', U'\U0001F600', U'\0'})
        EXPECT_EQ(CommonUtils::ValidateName(c), U'\0') << uint32_t(c);
}

TEST_F(CommonUtilsTest, CurrentTimeComesFromTheDeviceClock) {
    // The fraction .75 tells cutting from rounding: whole seconds stay at 1'700'000'000, while the
    // milliseconds keep the 750.
    engine().clock().SetUtc(1'700'000'000.75);
    EXPECT_EQ(CommonUtils::CurrentSeconds(), 1'700'000'000);
    EXPECT_EQ(CommonUtils::CurrentTimeMillis(), 1'700'000'000'750);
}

}  // namespace
