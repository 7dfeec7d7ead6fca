/*
 * Pins down how the recursive node searches differ, on one small tree where the same name occurs
 * at several depths and some matches lack the component asked for. The searches have their own
 * rules on whether the start node counts, whether a name is compared whole or by prefix, and what
 * a missing component yields. Results are compared in order, so the order of the walk is part of
 * what is checked.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/TransformUtils.h"
#include "support/EngineFixture.h"

using engine::Image;
using engine::Node;
using engine::Text;
using KeshCore::TransformUtils;

// panel (Image, Text)
//   a (Image)
//     icCoin (Image, Text)
//   icCoin (Image)
//   b
//     icCoin2 (Image)
//       icCoin
class TransformUtilsTest : public testing_support::EngineTest {
protected:
    TransformUtilsTest() {
        panel = root()->CreateChild("panel");
        panel->AddComponent<Image>();
        panel->AddComponent<Text>();
        a = panel->CreateChild("a");
        a->AddComponent<Image>();
        aCoin = a->CreateChild("icCoin");
        aCoin->AddComponent<Image>();
        aCoin->AddComponent<Text>();
        coin = panel->CreateChild("icCoin");
        coin->AddComponent<Image>();
        // icCoin2 begins with icCoin without being equal to it, which separates prefix matching
        // from whole-name matching. Its child icCoin gets no component, so a typed search finds
        // the node but no Image.
        coin2 = panel->CreateChild("b")->CreateChild("icCoin2");
        coin2->AddComponent<Image>();
        coin2Coin = coin2->CreateChild("icCoin");
    }
    // Puts the parent's name in front, since three nodes are called icCoin and the bare name would
    // not tell them apart.
    static std::vector<std::string> Paths(const std::vector<Node*>& nodes) {
        std::vector<std::string> out;
        for (Node* n : nodes) out.push_back((n->parent() ? n->parent()->name() + "/" : "") + n->name());
        return out;
    }
    Node *panel, *a, *aCoin, *coin, *coin2, *coin2Coin;
};

TEST_F(TransformUtilsTest, SingleSearchGoesDepthFirstAndSkipsTheParent) {
    EXPECT_EQ(TransformUtils::GetTransformRecursive(panel, "icCoin"), aCoin)
        << "a's subtree before the next sibling";
    EXPECT_EQ(TransformUtils::GetObjectRecursive(coin2, "icCoin"), coin2Coin);
    EXPECT_EQ(TransformUtils::GetRecursive<Image>(panel, "icCoin"), aCoin->GetComponent<Image>());
    EXPECT_EQ(TransformUtils::GetRecursive<Text>(panel, "panel"), nullptr) << "the parent never matches";
    EXPECT_EQ(TransformUtils::GetRecursive<Image>(coin, "icCoin"), nullptr);
    EXPECT_EQ(TransformUtils::GetTransformRecursive(nullptr, "icCoin"), nullptr);
}

TEST_F(TransformUtilsTest, TypedListsKeepOneEntryPerMatchingNode) {
    const std::vector<Image*> exact = TransformUtils::GetAllRecursive<Image>(panel, "icCoin");
    // The last entry is coin2's child, which matches by name but has no Image: it stays in the
    // list as null, so callers must check entries before use.
    EXPECT_EQ(exact,
              (std::vector<Image*>{aCoin->GetComponent<Image>(), coin->GetComponent<Image>(), nullptr}));

    const std::vector<Image*> prefixed = TransformUtils::GetAllRecursiveStartWith<Image>(panel, "icCoin");
    EXPECT_EQ(prefixed, (std::vector<Image*>{aCoin->GetComponent<Image>(), coin->GetComponent<Image>(),
                                             coin2->GetComponent<Image>(), nullptr}));

    EXPECT_EQ(TransformUtils::GetAllRecursive<Text>(panel, "panel"),
              std::vector<Text*>{panel->GetComponent<Text>()})
        << "the parent itself is visited first";
}

TEST_F(TransformUtilsTest, NodeListsCompareTheWholeNameOnlyForTheStart) {
    // Below the start a prefix is enough, so icCoin2 is listed here even though this is not the
    // StartWith variant.
    EXPECT_EQ(Paths(TransformUtils::GetAllTransformsRecursive(panel, "icCoin")),
              (std::vector<std::string>{"a/icCoin", "panel/icCoin", "b/icCoin2", "icCoin2/icCoin"}));
    EXPECT_EQ(Paths(TransformUtils::GetAllObjectsRecursive(coin2, "icCoin")),
              (std::vector<std::string>{"icCoin2/icCoin"}))
        << "icCoin2 is not icCoin, though its children are matched by prefix";
    EXPECT_EQ(Paths(TransformUtils::GetAllTransformsRecursiveStartWith(coin2, "icCoin")),
              (std::vector<std::string>{"b/icCoin2", "icCoin2/icCoin"}));
    EXPECT_EQ(Paths(TransformUtils::GetAllObjectsRecursiveStartWith(panel, "b")),
              (std::vector<std::string>{"panel/b"}));
    EXPECT_TRUE(TransformUtils::GetAllTransformsRecursive(nullptr, "x").empty());
}

TEST_F(TransformUtilsTest, ImagesAndTextsComeChildBeforeDescendantsAndExcludeTheParent) {
    // The panel's own Image and Text are absent from the lists, and nodes without the component
    // add no null entry, unlike in the typed lists by name.
    auto [images, texts] = TransformUtils::GetAllImagesAndTexts(panel);
    EXPECT_EQ(images, (std::vector<Image*>{a->GetComponent<Image>(), aCoin->GetComponent<Image>(),
                                           coin->GetComponent<Image>(), coin2->GetComponent<Image>()}));
    EXPECT_EQ(texts, std::vector<Text*>{aCoin->GetComponent<Text>()});
}
