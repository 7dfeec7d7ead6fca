#include <gtest/gtest.h>
#include "engine/core/Node.h"

using namespace engine;

namespace {

// root ─ a ─ t (deep)        root's nearest "t" is the shallow one, though a's comes first
//      │   └ b ─ t (under a/b)
//      ├ t (shallow)
//      └ c ─ b ─ t
struct Tree {
    Node root{"root"};
    Node* a = root.CreateChild("a");
    Node* deep = a->CreateChild("t");
    Node* aB = a->CreateChild("b");
    Node* aBT = aB->CreateChild("t");
    Node* shallow = root.CreateChild("t");
    Node* c = root.CreateChild("c");
    Node* cB = c->CreateChild("b");
    Node* cBT = cB->CreateChild("t");
};

TEST(FindDescendant, TakesTheNearestMatchBreadthFirst) {
    Tree tree;
    EXPECT_EQ(FindDescendant(&tree.root, "t"), tree.shallow);
    EXPECT_EQ(FindDescendant(tree.a, "t"), tree.deep);
    // A path is tried below each node in turn: a's "b/t" is met before c's.
    EXPECT_EQ(FindDescendant(&tree.root, "b/t"), tree.aBT);
    EXPECT_EQ(FindDescendant(tree.c, "b/t"), tree.cBT);
    // The node itself is not a candidate.
    EXPECT_EQ(FindDescendant(tree.deep, "t"), nullptr);
    EXPECT_EQ(FindDescendant(&tree.root, "missing"), nullptr);
    EXPECT_EQ(FindDescendant(&tree.root, ""), nullptr);
    EXPECT_EQ(FindDescendant(nullptr, "t"), nullptr);
}

// The search's queue is kept between calls: a lookup in another tree sees none of the last one.
TEST(FindDescendant, LooksOnlyBelowTheNodeAskedAfterAnotherSearch) {
    Tree first, second;
    EXPECT_EQ(FindDescendant(&first.root, "missing"), nullptr);
    EXPECT_EQ(FindDescendant(&second.root, "t"), second.shallow);
    EXPECT_EQ(FindDescendant(first.cB, "t"), first.cBT);
    EXPECT_EQ(FindDescendant(second.cB, "b"), nullptr);
}

}  // namespace
