/*
 * Checks when component hooks run as nodes are created, activated, detached, destroyed or carried
 * to another scene, and how scene loads, singletons and main-thread tasks are timed. Components
 * append their hook names to one shared log, and tests compare that log before and after stepping
 * frames. Destroy and scene loads are requested first and checked after a frame, so the place of
 * each StepFrames call is part of what is tested.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Shared by every Recorder in these tests, so the order of hooks across different nodes can be
// compared in one list.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    std::string tag;
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

Recorder* AddRecorder(Node* n, std::string tag) {
    auto r = std::make_unique<Recorder>();
    // The tag is set before the component is attached, because AddComponent may call Awake at once
    // and Awake already logs the tag.
    r->tag = std::move(tag);
    return static_cast<Recorder*>(n->AddComponent(std::move(r)));
}

// Destroys every sibling it sees during its Update: the walk must not lose or revisit anyone.
class Destroyer : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        Node* parent = node()->parent();
        // The index walk relies on Destroy only queuing the child. If children left the list at
        // once, the rest would shift down and the loop would skip some.
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i) != node()) Destroy(parent->child(i));
    }
};

class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
}  // namespace

class LifecycleTest : public testing_support::EngineTest {
protected:
    // The log outlives a single test, so leftovers from an earlier one would break the exact
    // comparisons.
    void SetUp() override { calls.clear(); }
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    Node* n = root()->CreateChild("n");
    AddRecorder(n, "a");
    // Awake and OnEnable run inside AddComponent when the node is active; Start waits for the
    // first frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    calls.clear();
    // Reactivating logs OnEnable but neither Awake nor Start again, and the frame spent inactive
    // logs no Update.
    n->SetActive(false);
    StepFrames(1);
    n->SetActive(true);
    Destroy(n);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
    StepFrames(1);
    // The frame that carries out the destruction gives the component no further Update, and
    // OnDisable comes before OnDestroy.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(root()->childCount(), 0);
}

TEST_F(LifecycleTest, DetachedTreeAwakesWhenItJoinsTheScene) {
    auto detached = std::make_unique<Node>("tree");
    Node* inner = detached->CreateChild("inner");
    AddRecorder(detached.get(), "outer");
    AddRecorder(inner, "inner");
    EXPECT_TRUE(calls.empty());
    // Joining the scene wakes the tree from the top down. The outer node gets both Awake and
    // OnEnable before the inner node gets either.
    root()->AddChild(std::move(detached));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"outer.Awake", "outer.OnEnable", "inner.Awake", "inner.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveNodesAwakeOnlyWhenActivated) {
    Node* n = root()->CreateChild("n");
    n->SetActive(false);
    AddRecorder(n, "a");
    // Frames passing do not wake a component on an inactive node; activation does, and Start then
    // follows in the next frame.
    StepFrames(2);
    EXPECT_TRUE(calls.empty());
    n->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingDuringIterationKeepsTheWalkWhole) {
    Node* first = root()->CreateChild("first");
    auto* destroyer = first->AddComponent<Destroyer>();
    std::vector<Counter*> others;
    for (int i = 0; i < 5; ++i) others.push_back(root()->CreateChild("other")->AddComponent<Counter>());
    StepFrames(1);  // Start
    StepFrames(1);  // the destroyer runs first and queues everyone else
    // Start and the first Update share a frame, so two frames give two updates.
    EXPECT_EQ(destroyer->updates, 2);
    // Only the destroyer's own node is left.
    EXPECT_EQ(root()->childCount(), 1);
    StepFrames(1);
    EXPECT_EQ(destroyer->updates, 3);
}

TEST_F(LifecycleTest, ComponentDestroyLeavesItsNode) {
    Node* n = root()->CreateChild("n");
    Recorder* r = AddRecorder(n, "a");
    n->AddComponent<Counter>();
    // This overload takes the component, not its node, so the node and its Counter must remain.
    Destroy(r);
    StepFrames(1);
    EXPECT_EQ(n->components().size(), 1u);
    EXPECT_NE(n->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(n->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, SceneChangeKeepsSurvivors) {
    engine().scenes().Register("Other", [](Scene& s) { s.root()->CreateChild("fresh"); });
    Node* keep = root()->CreateChild("keep");
    AddRecorder(keep, "keep");
    AddRecorder(root()->CreateChild("lose"), "lose");
    engine().DontDestroyOnLoad(keep);
    // Drops the hooks logged during setup, leaving what the scene change itself causes.
    calls.clear();
    engine().scenes().LoadScene("Other");
    StepFrames(1);
    EXPECT_EQ(engine().scenes().activeName(), "Other");
    // The root is asked for again after the load, since the new scene's builder puts "fresh" under
    // its own root.
    EXPECT_NE(root()->Find("fresh"), nullptr);
    EXPECT_EQ(keep->parent(), engine().survivorsRoot());
    // Searches the log instead of comparing it whole, as other hooks may be logged in the same
    // frame.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "lose.OnDestroy"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "keep.OnDestroy"), calls.end());
}

TEST_F(LifecycleTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    engine().scenes().Register("Next", [](Scene&) {});
    auto op = engine().scenes().LoadSceneAsync("Next");
    // Holding activation back stops progress at 0.9 however many frames pass, and the old scene
    // stays active.
    op->allowSceneActivation = false;
    StepFrames(5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine().scenes().activeName(), "Test");
    op->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(engine().scenes().activeName(), "Next");
}

TEST_F(LifecycleTest, SingletonsEndWithTheContextInReverseOrder) {
    // Static because the destructors of the local structs below cannot use the function's
    // automatic variables.
    static std::vector<std::string> order;
    struct First {
        ~First() { order.push_back("first"); }
    };
    struct Second {
        // Asking for First here means First is fully built before Second is, so the reverse order
        // ends Second first, while what it depends on still exists.
        Second() { Engine::Current().Single<First>(); }
        ~Second() { order.push_back("second"); }
    };
    order.clear();
    Second* s = &engine().Single<Second>();
    EXPECT_EQ(s, &engine().Single<Second>());
    Restart();
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    // TrySingle looks without creating, so the new context shows that nothing was carried over.
    EXPECT_EQ(engine().TrySingle<Second>(), nullptr);
}

TEST_F(LifecycleTest, MainThreadTasksRunInArrivalOrderOnALaterFrame) {
    std::vector<int> seen;
    engine().mainThread().Post([&] {
        seen.push_back(1);
        // Posted while the queue is being run, so it waits for the next frame. The first frame
        // gives 1, 2 and the second adds 3; a task that keeps posting itself therefore cannot hold
        // up a frame.
        engine().mainThread().Post([&] { seen.push_back(3); });
    });
    engine().mainThread().Post([&] { seen.push_back(2); });
    EXPECT_TRUE(seen.empty());
    StepFrames(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    StepFrames(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}
