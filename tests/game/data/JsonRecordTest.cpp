/*
 * Checks the conversion between records and JSON text in both directions, and the small helpers
 * that wrap bare arrays and lists. A record lists its fields once in a static Fields function,
 * which is handed a visitor for each name and value. Writing can go straight to text or through a
 * JSON document, and the two must agree byte for byte. Reading yields an empty result and a reason
 * when the input is refused.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "game/data/GameData.h"
#include "game/data/JsonHelper.h"
#include "game/data/JsonRecord.h"

using KeshCore::JsonHelper;
using KeshCore::JsonRecord;
using Vexbrook::BlockType;
using Vexbrook::GameData;

namespace {

// The constructor takes 9 and then 4, which come out as BlockIdMark 9 and NextId 4, although
// NextId is written first. The -0.34f is there because widening it to double would expose extra
// digits in the text.
GameData SampleRun() {
    return GameData(
        1, 4200, {{0, 6, 3, BlockType::COIN}, {0, 5, 1, BlockType::NONE}, {4, 6, 9, BlockType::PIGGY_COIN}},
        {0, 0, 2, BlockType::KEY}, {0, -0.34f, 0}, 9, 4, true, false, 12);
}

TEST(JsonRecordTest, WritesCompactJsonInFieldOrder) {
    EXPECT_EQ(
        JsonRecord::ToText(SampleRun()),
        R"({"Life":1,"Score":4200,"ListBlocksData":[{"X":0,"Y":6,"Id":3,"Type":1},{"X":0,"Y":5,"Id":1,"Type":0},)"
        R"({"X":4,"Y":6,"Id":9,"Type":3}],"BlockListener":{"X":0,"Y":0,"Id":2,"Type":2},)"
        R"("BlocksAreaPosition":{"x":0.0,"y":-0.34,"z":0.0},"NextId":4,"BlockIdMark":9,)"
        R"("IsShowedPopupDouble":true,"IsPreviewed":false,"PushCount":12})");
}

// Every kind of field, with the values whose text is easiest to get wrong.
struct Awkward {
    float F = 0;
    engine::Vec3 V;
    std::string S;
    std::vector<int> L;
    BlockType E = BlockType::NONE;
    bool B = false;
    int I = 0;
    // Taking self as auto& lets the same list serve a const record, as the writers here pass,
    // without a second version.
    static void Fields(auto& self, auto& field) {
        field("F", self.F);
        field("V", self.V);
        field("S", self.S);
        field("L", self.L);
        field("E", self.E);
        field("B", self.B);
        field("I", self.I);
    }
};

TEST(JsonRecordTest, TheWrittenTextIsTheDocumentsDump) {
    // The lowest int is spelled -2147483647 - 1 because 2147483648 does not fit an int literal.
    // The string with control characters is given its length, 50, since otherwise the embedded
    // zero byte would end it. The last string holds an invalid UTF-8 byte, 0xff.
    const Awkward cases[] = {
        {},
        {0.34f, {100, -0.f, 1e-5f}, "plain", {1, -2, 3}, BlockType::KEY, true, -2147483647 - 1},
        {3.4e38f,
         {1e7f, 12345678.f, 0.1f},
         "quote \" back \\ tab \t nl \n",
         {},
         BlockType::COIN,
         false,
         2147483647},
        {0.5f,
         {},
         std::string("cr \r bs \b ff \f nul \0 unit \x1f del \x7f <color=#FFD700>/", 50),
         {},
         BlockType::NONE,
         false,
         1},
        {1.f / 3,
         {-1e-30f, 2.5f, 7.f},
         "caf\xc3\xa9 \xe2\x82\xac \xff broken",
         {0},
         BlockType::PIGGY_COIN,
         true,
         0},
    };
    // Starts with unrelated text and is then reused for every case, so an overload that appended
    // instead of replacing would fail at once.
    std::string reused = "what the buffer held before";
    for (const Awkward& a : cases) {
        // The replace handler turns invalid UTF-8 into the replacement character; the library's
        // default handler would throw on the last case.
        const std::string dump =
            JsonRecord::Write(a).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        EXPECT_EQ(JsonRecord::ToText(a), dump);
        JsonRecord::ToText(a, reused);
        EXPECT_EQ(reused, dump);
    }
    const GameData run = SampleRun();
    EXPECT_EQ(JsonRecord::ToText(run), JsonRecord::Write(run).dump());
}

TEST(JsonRecordTest, ReadsBackWhatItWrote) {
    const GameData run = SampleRun();
    auto back = JsonRecord::FromText<GameData>(JsonRecord::ToText(run));
    ASSERT_TRUE(back);
    // Comparing the two texts covers every written field without needing an equality operator on
    // the record.
    EXPECT_EQ(JsonRecord::ToText(*back), JsonRecord::ToText(run));
    EXPECT_EQ(back->BlockListener.Type, BlockType::KEY);
    EXPECT_FLOAT_EQ(back->BlocksAreaPosition.y, -0.34f);
}

TEST(JsonRecordTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    // The defaults hold inside nested records too: the position gives only y, and that is enough.
    auto run = JsonRecord::FromText<GameData>(R"({"Score":7,"Extra":[1,2],"BlocksAreaPosition":{"y":2}})");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->Score, 7);
    EXPECT_EQ(run->Life, 0);
    EXPECT_TRUE(run->ListBlocksData.empty());
    EXPECT_FLOAT_EQ(run->BlocksAreaPosition.y, 2);
}

// Absent members are fine, but a present one must have exactly the right type: "7" is not
// converted, 1.5 is not rounded and null does not count as absent. The integer cases lie one step
// beyond each end of the 32-bit range. For a nested record the reason runs from the outer field
// inwards, as in "ListBlocksData", then "Type", then the refused number 4.
TEST(JsonRecordTest, RefusesDamagedDocumentsWithTheReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "not JSON"},
        {R"({"Score":7)", "not JSON"},
        {"[1,2]", "not an object"},
        {R"({"Score":"7"})", "\"Score\": not a 32-bit integer"},
        {R"({"Score":2147483648})", "\"Score\": not a 32-bit integer"},
        {R"({"Score":-2147483649})", "\"Score\": not a 32-bit integer"},
        {R"({"Score":1.5})", "\"Score\": not a 32-bit integer"},
        {R"({"IsPreviewed":1})", "\"IsPreviewed\": not true or false"},
        {R"({"BlocksAreaPosition":{"x":1e300}})", "\"BlocksAreaPosition\": out of range"},
        {R"({"ListBlocksData":{}})", "\"ListBlocksData\": not an array"},
        {R"({"ListBlocksData":[{"Type":4}]})", "\"ListBlocksData\": \"Type\": no such member 4"},
        {R"({"BlockListener":{"Type":-1}})", "\"BlockListener\": \"Type\": no such member -1"},
        {R"({"Life":null})", "\"Life\": not a 32-bit integer"},
    };
    for (const auto& c : cases) {
        // Declared anew for each case, so a reason left from the previous one cannot satisfy the
        // comparison.
        std::string why;
        EXPECT_FALSE(JsonRecord::FromText<GameData>(c.text, &why)) << c.text;
        EXPECT_EQ(why, c.reason) << c.text;
    }
}

TEST(JsonHelperTest, WrapsArraysAndListsInAnObject) {
    EXPECT_EQ(JsonHelper::ToJsonArray(std::vector<int>{300, 200}), R"({"array":[300,200]})");
    EXPECT_EQ(JsonHelper::ToJsonList(std::vector<std::string>{"a", "b"}), R"({"list":["a","b"]})");
    EXPECT_EQ(JsonHelper::FromJsonArray<int>(R"({"array":[300, 200]})"), (std::vector<int>{300, 200}));
    EXPECT_EQ(JsonHelper::FromJsonList<std::string>(R"({"list":["x"]})"), (std::vector<std::string>{"x"}));
}

// The wrapper key appears in the reason as the field's name, while the position of the bad element
// is not given. A bare array is refused because the top level must be an object.
TEST(JsonHelperTest, PassesTheReadersErrorsOn) {
    std::string why;
    EXPECT_FALSE(JsonHelper::FromJsonArray<int>(R"({"array":[1,"two"]})", &why));
    EXPECT_EQ(why, "\"array\": not a 32-bit integer");
    EXPECT_FALSE(JsonHelper::FromJsonList<int>("[1,2]", &why));
    EXPECT_EQ(why, "not an object");
}

}  // namespace
