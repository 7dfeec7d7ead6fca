/*
 * Builds node trees through Templates::Instantiate, from a template path or from parsed JSON, and
 * checks the nodes, rects, components and log lines that come out. The expected numbers mirror the
 * JSON of templates such as test/Panel, so the two have to change together. TestProbe components
 * record what they saw on waking, which lets the tests check the order of building, configuring,
 * placing and waking. Log text is collected with TakeLog, which hands over what was written since
 * the previous call.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "AssetTestSupport.h"
#include "engine/assets/Templates.h"
#include "support/EngineFixture.h"

using namespace engine;

class TemplatesTest : public testing_support::EngineTest {
protected:
    // Drops lines written before the test body, so checks on the log see what the test itself
    // caused.
    void SetUp() override { TakeLog(); }
};

TEST_F(TemplatesTest, InstantiatesNamesTransformsRectsAndComponents) {
    Node* panel = Templates::Instantiate("test/Panel", nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "Panel");
    // A null parent puts the new node directly under the scene root.
    EXPECT_EQ(panel->parent(), root());

    Node* title = panel->Find("txtTitle");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->rect(), nullptr);
    EXPECT_EQ(title->rect()->anchorMin, (Vec2{0.5f, 1}));
    EXPECT_EQ(title->rect()->pivot, (Vec2{0.5f, 1}));
    EXPECT_EQ(title->rect()->anchoredPosition, (Vec2{0, -40}));
    EXPECT_EQ(title->rect()->sizeDelta, (Vec2{600, 90}));
    ASSERT_NE(title->GetComponent<TestProbe>(), nullptr);
    EXPECT_EQ(title->GetComponent<TestProbe>()->tag, "title");

    Node* icon = panel->Find("icon");
    ASSERT_NE(icon, nullptr);
    // A node without a rect uses the plain transform instead, so position, rotation and scale are
    // checked there.
    EXPECT_EQ(icon->rect(), nullptr);
    EXPECT_EQ(icon->localPosition(), (Vec3{1.5f, -2, 0}));
    EXPECT_FLOAT_EQ(icon->localRotation(), 45);
    EXPECT_EQ(icon->localScale(), (Vec3{2, 2, 1}));
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(panel->Find("icon/glow")->localScale(), (Vec3{0.5f, 3, 1}));

    // The unknown component is skipped with a line that says where it was asked for.
    EXPECT_EQ(panel->components().size(), 1u);
    std::string log = TakeLog();
    EXPECT_NE(log.find("template \"test/Panel\", node \"Panel\": unknown component type \"NoSuchComponent\""),
              std::string::npos)
        << log;
}

TEST_F(TemplatesTest, EveryAwakeSeesTheWholeConfiguredTree) {
    Node* parent = root()->CreateChild("holder");
    Node* panel = Templates::Instantiate("test/Panel", parent);
    auto* rootProbe = panel->GetComponent<TestProbe>();
    auto* titleProbe = panel->Find("txtTitle")->GetComponent<TestProbe>();
    // The three are txtTitle, icon and icon/glow. The root probe can count them all in its Awake
    // if no Awake runs before the tree is complete.
    EXPECT_EQ(rootProbe->descendantsAtAwake, 3);
    EXPECT_TRUE(rootProbe->configuredAtAwake);
    EXPECT_TRUE(titleProbe->configuredAtAwake);
    EXPECT_EQ(panel->parent(), parent);
}

TEST_F(TemplatesTest, PlacesAtAWorldPositionBeforeWaking) {
    Node* parent = root()->CreateChild("parent");
    parent->setLocalPosition({10, 5, 0});
    parent->setLocalScale({2, 2, 1});
    // The position is in world space: under a parent at (10, 5) scaled by 2, (4, 1) becomes local
    // (-3, -2). Read as a local position it would end up at (18, 7).
    Node* n = Templates::Instantiate("test/Pooled", parent, Vec3{4, 1, 0});
    ASSERT_NE(n, nullptr);
    EXPECT_NEAR(n->position().x, 4, 1e-4);
    EXPECT_NEAR(n->position().y, 1, 1e-4);
    // The probe noted this while being enabled, so moving the node after activation would fail
    // here even though the final position is right.
    EXPECT_NEAR(n->GetComponent<TestProbe>()->positionAtEnable.x, 4, 1e-4);
}

TEST_F(TemplatesTest, EmbeddedTemplateTakesOverridesAndAdditions) {
    Node* dialog = Templates::Instantiate("test/Dialog", nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->childCount(), 2);

    Node* plain = dialog->child(0);
    EXPECT_EQ(plain->name(), "Button");
    // This embedding keeps the embedded name and changes the position.
    EXPECT_EQ(plain->rect()->anchoredPosition, (Vec2{0, -100}));
    EXPECT_NE(plain->Find("txtLabel"), nullptr);

    Node* close = dialog->child(1);
    EXPECT_EQ(close->name(), "btnClose");
    EXPECT_FALSE(close->activeSelf());
    // Only the fields given change: the size stays the embedded one's.
    EXPECT_EQ(close->rect()->anchoredPosition, (Vec2{200, 300}));
    EXPECT_EQ(close->rect()->sizeDelta, (Vec2{420, 140}));
    ASSERT_EQ(close->components().size(), 2u);
    EXPECT_EQ(close->GetComponent<TestProbe>()->tag, "button");
    // GetComponent gave the embedded probe, so the added one of the same type is reached by its
    // index: additions come after what the embedded template brings.
    EXPECT_EQ(static_cast<TestProbe*>(close->components()[1].get())->tag, "extra");
    ASSERT_EQ(close->childCount(), 2);
    EXPECT_EQ(close->child(0)->name(), "txtLabel");
    // The added child follows the embedded txtLabel.
    EXPECT_EQ(close->child(1)->name(), "icClose");
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(TemplatesTest, BadTemplatesGiveNothingAndALogLine) {
    struct Case {
        const char* path;
        // Expected outcome for both Instantiate and Load.
        bool built;
        const char* logged;
    };
    const Case cases[] = {
        {"test/Malformed", false, "templates/test/Malformed.json"},
        {"test/NoSuchTemplate", false, "templates/test/NoSuchTemplate.json"},
        // Embedding itself ends with a line instead of running forever; the rest still stands.
        {"test/Recursive", true, "test/Recursive\" embeds itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Node* n = Templates::Instantiate(c.path, nullptr);
        EXPECT_EQ(n != nullptr, c.built);
        // Taken once per case, so a line from one case cannot satisfy the next.
        std::string log = TakeLog();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(Templates::Load(c.path) != nullptr, c.built);
    }
    // The recursive tree was built under the root and is still there. Its embedding node exists
    // but stays empty, which is where the recursion was cut.
    EXPECT_EQ(root()->Find("Recursive/inner")->childCount(), 0);
}

TEST_F(TemplatesTest, InlineTreeWithBadFieldsKeepsDefaults) {
    // Four faults in one tree: a string for a position, a scale with one number, a child that is
    // no object and a component without a type. None of them may stop the rest from being built.
    auto tree = nlohmann::json::parse(R"({ "name": "inline", "position": "up", "scale": [1],
        "children": [ 7, { "name": "ok" } ], "components": [ { "tag": "no type" } ] })");
    Node* n = Templates::Instantiate(tree, root());
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(n->localScale(), (Vec3{1, 1, 1}));
    // The 7 is skipped without leaving a gap, so "ok" is child 0.
    ASSERT_EQ(n->childCount(), 1);
    EXPECT_EQ(n->child(0)->name(), "ok");
    EXPECT_TRUE(n->components().empty());
    std::string log = TakeLog();
    for (const char* expected : {"\"position\" must be", "\"scale\" must be", "a node must be a JSON object",
                                 "a component needs a \"type\""})
        EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n" << log;
}
