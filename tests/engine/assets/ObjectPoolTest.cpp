/*
 * Checks that ObjectPool reuses its nodes: Despawn hides an instance under an inactive holder, and
 * the next Spawn of that template brings it back. TestProbe::built tells how many instances were
 * really built, while idleCount and activeCount show what the pool believes it has. The later
 * tests cover nodes the pool did not spawn, and instances that are destroyed or lost with their
 * scene.
 */
#include <gtest/gtest.h>
#include "AssetTestSupport.h"
#include "engine/assets/ObjectPool.h"
#include "engine/assets/Templates.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
const std::string kPooled = "test/Pooled";  // rotated 30 degrees and scaled 1.5 in its template
}

class ObjectPoolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        TakeLog();
        // The counter is static, so without this it would carry over the builds of earlier tests.
        TestProbe::built = 0;
        engine().scenes().Register("Other", [](Scene&) {});
    }
    ObjectPool& pool() { return engine().Single<ObjectPool>(); }
};

TEST_F(ObjectPoolTest, DespawnParksHiddenAndSpawnBringsTheSameNodeBack) {
    Node* a = pool().Spawn(kPooled, {1, 2, 0});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Pooled");
    EXPECT_EQ(a->parent(), root());
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(pool().activeCount(kPooled), 1u);

    pool().Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(a->parent()->activeSelf());  // the holder is hidden too
    EXPECT_TRUE(a->parent()->IsChildOf(root()));
    EXPECT_NE(a->parent(), root());
    EXPECT_EQ(pool().idleCount(kPooled), 1u);
    EXPECT_EQ(pool().activeCount(kPooled), 0u);

    Node* parent = root()->CreateChild("parent");
    Node* again = pool().Spawn(kPooled, {5, 6, 0}, parent);
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->parent(), parent);
    EXPECT_TRUE(again->activeInHierarchy());
    // One build but two enables show that the node was reused and that OnEnable ran again.
    EXPECT_EQ(TestProbe::built, 1);
    EXPECT_EQ(again->GetComponent<TestProbe>()->enables, 2);
    EXPECT_EQ(pool().idleCount(kPooled), 0u);
    EXPECT_EQ(pool().activeCount(kPooled), 1u);

    pool().Despawn(again);
    // Parking a node twice must only warn. A second idle entry would let two later spawns receive
    // the same node.
    pool().Despawn(again);
    EXPECT_NE(TakeLog().find("parked already"), std::string::npos);
    EXPECT_EQ(pool().idleCount(kPooled), 1u);
}

TEST_F(ObjectPoolTest, SpawnsAtTheWorldPositionWithNoRotation) {
    Node* parent = root()->CreateChild("parent");
    // The parent is moved, turned and scaled so that a position taken as local, or a rotation left
    // from the parent or the template, would show up below.
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalRotation(90);
    parent->setLocalScale({2, 2, 1});
    Node* n = pool().Spawn(kPooled, {3, 4, 0}, parent);
    ASSERT_NE(n, nullptr);
    EXPECT_NEAR(n->position().x, 3, 1e-4);
    EXPECT_NEAR(n->position().y, 4, 1e-4);
    EXPECT_NEAR(n->rotation(), 0, 1e-4);
    // Scale, unlike position and rotation, stays local: the template's 1.5 is kept under a parent
    // scaled by 2.
    EXPECT_EQ(n->localScale(), (Vec3{1.5f, 1.5f, 1}));
    // OnEnable already sees the final place.
    EXPECT_NEAR(n->GetComponent<TestProbe>()->positionAtEnable.x, 3, 1e-4);
}

TEST_F(ObjectPoolTest, ForeignNodesAndBadTemplatesAreRefused) {
    Node* stranger = Templates::Instantiate(kPooled, nullptr);
    // A node the pool does not know is destroyed rather than parked. It is only marked at first
    // and leaves the tree with the next frame.
    pool().Despawn(stranger);
    EXPECT_NE(TakeLog().find("\"Pooled\" was not spawned by the pool"), std::string::npos);
    EXPECT_TRUE(stranger->isDestroying());
    StepFrames(1);
    EXPECT_EQ(root()->Find("Pooled"), nullptr);

    EXPECT_EQ(pool().Spawn("test/NoSuchTemplate", {}), nullptr);
    // A failed spawn must not be counted as an active instance.
    EXPECT_EQ(pool().activeCount("test/NoSuchTemplate"), 0u);
}

TEST_F(ObjectPoolTest, ReleaseAllForgetsAndDestroysEveryInstance) {
    Node* a = pool().Spawn(kPooled, {});
    Node* b = pool().Spawn(kPooled, {});
    pool().Despawn(b);
    // One instance is active and one parked here, so both kinds have to be released.
    pool().ReleaseAll();
    EXPECT_EQ(pool().idleCount(kPooled), 0u);
    EXPECT_EQ(pool().activeCount(kPooled), 0u);
    EXPECT_TRUE(a->isDestroying());
    EXPECT_TRUE(b->isDestroying());
    StepFrames(1);
    EXPECT_EQ(root()->Find("Pooled"), nullptr);

    ASSERT_NE(pool().Spawn(kPooled, {}), nullptr);
    // Two builds before the release and one after it, as nothing was left to reuse.
    EXPECT_EQ(TestProbe::built, 3);
}

TEST_F(ObjectPoolTest, InstancesGoneWithTheirSceneOrDestroyedAreForgotten) {
    Node* kept = pool().Spawn(kPooled, {});
    Node* parked = pool().Spawn(kPooled, {});
    Node* destroyed = pool().Spawn(kPooled, {});
    pool().Despawn(parked);
    Destroy(destroyed);
    // The destroyed instance goes with this frame; of the three, one is then active and one
    // parked.
    StepFrames(1);
    EXPECT_EQ(pool().activeCount(kPooled), 1u);
    engine().DontDestroyOnLoad(kept);

    engine().scenes().LoadSceneNow("Other");
    // The parked instance went with the scene; the survivor is still the pool's.
    EXPECT_EQ(pool().idleCount(kPooled), 0u);
    EXPECT_EQ(pool().activeCount(kPooled), 1u);

    Node* fresh = pool().Spawn(kPooled, {});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->parent(), root());
    // Three builds came before the scene change. The parked node is gone, so this spawn has to
    // build a fourth.
    EXPECT_EQ(TestProbe::built, 4);
    pool().Despawn(fresh);
    pool().Despawn(kept);
    // Both are parked under the current scene's root, even the one that had been kept across the
    // load.
    EXPECT_TRUE(fresh->parent()->IsChildOf(root()));
    EXPECT_TRUE(kept->parent()->IsChildOf(root()));
    EXPECT_EQ(pool().idleCount(kPooled), 2u);
    StepFrames(1);
}
