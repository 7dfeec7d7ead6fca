// The frame's walk over the live components: whom it calls, in which order, after every kind of
// change to the tree, and when a component waiting for its Start gets it.
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
std::vector<std::string> journal;

class Probe : public Component {
public:
    std::string tag;
    std::function<void()> onStart;
    std::function<void()> onUpdate;  // runs once, at the next Update
    void Start() override {
        journal.push_back(tag + ".Start");
        if (onStart) onStart();
    }
    void Update() override {
        journal.push_back(tag + ".Update");
        if (auto once = std::exchange(onUpdate, nullptr)) once();
    }
    void LateUpdate() override { journal.push_back(tag + ".Late"); }
    void OnApplicationPause(bool) override { journal.push_back(tag + ".Pause"); }
};

using Log = std::vector<std::string>;
}  // namespace

class FrameWalkTest : public testing_support::EngineTest {
protected:
    void SetUp() override { Build(); }

    // root: a, b (b1), c; all started.
    void Build() {
        engine().scenes().Register("Empty", [](Scene&) {});
        probes.clear();
        Add(root(), "a");
        Add(Add(root(), "b")->node(), "b1");
        Add(root(), "c");
        StepFrames(2);
        journal.clear();
    }
    Probe* Add(Node* parent, const std::string& tag) {
        auto* p = parent->CreateChild(tag)->AddComponent<Probe>();
        p->tag = tag;
        probes[tag] = p;
        return p;
    }
    // Awoken, queued for its Start, and deactivated before any frame could start it.
    Probe* AddWaiting(Node* parent, const std::string& tag) {
        Probe* p = Add(parent, tag);
        p->node()->SetActive(false);
        return p;
    }
    // Awoken under a parent that is deactivated before any frame could start it.
    Probe* AddUnderInactive(const std::string& tag) {
        Node* parent = root()->CreateChild("parent");
        Probe* p = Add(parent, tag);
        parent->SetActive(false);
        return p;
    }
    Node* N(const std::string& tag) { return probes.at(tag)->node(); }
    Log Frame() {
        journal.clear();
        engine().Step();
        return journal;
    }
    // The tags of one hook's calls in the last frame, in order.
    static Log Calls(const Log& frame, const std::string& hook) {
        Log out;
        for (const std::string& entry : frame) {
            size_t dot = entry.find('.');
            if (entry.substr(dot + 1) == hook) out.push_back(entry.substr(0, dot));
        }
        return out;
    }

    std::map<std::string, Probe*> probes;
};

TEST_F(FrameWalkTest, UpdatesFollowTheTreeAfterEveryKindOfChange) {
    struct Case {
        const char* name;
        std::function<void()> change;
        Log order;  // of the Updates, two frames after the change
    };
    const std::vector<Case> cases = {
        {"unchanged", [] {}, {"a", "b", "b1", "c"}},
        {"moved to the front", [this] { N("c")->SetAsFirstSibling(); }, {"c", "a", "b", "b1"}},
        {"moved under another", [this] { N("a")->SetParent(N("b1")); }, {"b", "b1", "a", "c"}},
        {"inserted",
         [this] {
             auto d = std::make_unique<Node>("d");
             d->AddComponent<Probe>()->tag = "d";
             Frame();
             root()->AddChild(std::move(d), 1);
         },
         {"a", "d", "b", "b1", "c"}},
        {"component added",
         [this] { N("b")->AddComponent<Probe>()->tag = "b+"; },
         {"a", "b", "b+", "b1", "c"}},
        {"deactivated", [this] { N("b")->SetActive(false); }, {"a", "c"}},
        {"reactivated",
         [this] {
             N("b")->SetActive(false);
             Frame();
             N("b")->SetActive(true);
         },
         {"a", "b", "b1", "c"}},
        {"disabled", [this] { probes.at("b")->setEnabled(false); }, {"a", "b1", "c"}},
        {"node destroyed", [this] { Destroy(N("b")); }, {"a", "c"}},
        {"component destroyed", [this] { Destroy(probes.at("b1")); }, {"a", "b", "c"}},
        {"survivor", [this] { engine().DontDestroyOnLoad(N("c")); }, {"c", "a", "b", "b1"}},
        {"scene switched",
         [this] {
             engine().DontDestroyOnLoad(N("c"));
             engine().scenes().LoadScene("Empty");
         },
         {"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Build();
        c.change();
        Frame();
        EXPECT_EQ(Calls(Frame(), "Update"), c.order);
    }
}

TEST_F(FrameWalkTest, ObjectActivatedDuringUpdateIsLateUpdatedThatFrameAndUpdatedFromTheNext) {
    struct Case {
        const char* target;  // before or after "b", which activates it
        Log updates;         // in the frame it was activated
    };
    for (const Case& c : {Case{"a", {"b", "b1", "c"}}, Case{"c", {"a", "b", "b1"}}}) {
        SCOPED_TRACE(c.target);
        Restart();
        Build();
        N(c.target)->SetActive(false);
        Frame();
        probes.at("b")->onUpdate = [&] { N(c.target)->SetActive(true); };
        Log frame = Frame();
        EXPECT_EQ(Calls(frame, "Update"), c.updates);
        EXPECT_EQ(Calls(frame, "Late"), (Log{"a", "b", "b1", "c"}));
        EXPECT_EQ(Calls(Frame(), "Update"), (Log{"a", "b", "b1", "c"}));
    }
}

TEST_F(FrameWalkTest, ObjectDeactivatedDuringUpdateIsNotCalledAgainThatFrame) {
    probes.at("a")->onUpdate = [&] { N("b")->SetActive(false); };
    Log frame = Frame();
    EXPECT_EQ(Calls(frame, "Update"), (Log{"a", "c"}));
    EXPECT_EQ(Calls(frame, "Late"), (Log{"a", "c"}));
}

TEST_F(FrameWalkTest, WaitingComponentStartsInTheFrameAfterItBecameReady) {
    struct Case {
        const char* name;
        std::function<void()> wait;   // makes "w" wait
        std::function<void()> ready;  // lets it start
    };
    const std::vector<Case> cases = {
        {"its node activated", [this] { AddWaiting(root(), "w"); }, [this] { N("w")->SetActive(true); }},
        {"its parent activated", [this] { AddUnderInactive("w"); },
         [this] { N("w")->parent()->SetActive(true); }},
        {"moved out of an inactive parent", [this] { AddUnderInactive("w"); },
         [this] { N("w")->SetParent(root()); }},
        {"enabled", [this] { Add(root(), "w")->setEnabled(false); },
         [this] { probes.at("w")->setEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Build();
        AddWaiting(root(), "z");  // waits throughout
        c.wait();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Calls(Frame(), "Start"), Log{});
        c.ready();
        Log frame = Frame();
        EXPECT_EQ(Calls(frame, "Start"), Log{"w"});
        EXPECT_EQ(Calls(frame, "Update"), (Log{"a", "b", "b1", "c", "w"}));
    }
}

TEST_F(FrameWalkTest, StartsAfterWaitingOnesGoOrAreReadiedByAnotherStart) {
    // Queued behind waiting components, one of which went: the newcomer still starts.
    AddWaiting(root(), "w1");
    AddWaiting(root(), "w2");
    StepFrames(2);
    Destroy(N("w1"));
    StepFrames(1);
    Add(root(), "n");
    EXPECT_EQ(Calls(Frame(), "Start"), Log{"n"});

    // A Start readying one queued before it: that one starts on the next frame.
    Add(root(), "s")->onStart = [&] { N("w2")->SetActive(true); };
    EXPECT_EQ(Calls(Frame(), "Start"), Log{"s"});
    EXPECT_EQ(Calls(Frame(), "Start"), Log{"w2"});
}

TEST_F(FrameWalkTest, NestedWalkSeesTheTreeAsItIsThen) {
    struct Case {
        const char* name;
        std::function<void()> change;  // by "a", before its nested walk
        Log frame;
    };
    const Log whole = {"a.Update",  "a.Pause",  "b.Pause", "b1.Pause", "c.Pause", "b.Update",
                       "b1.Update", "c.Update", "a.Late",  "b.Late",   "b1.Late", "c.Late"};
    const std::vector<Case> cases = {
        {"unchanged", [] {}, whole},
        // Enough newcomers (not started yet, so not called) to outgrow any list the walk keeps.
        {"grown",
         [this] {
             for (int i = 0; i < 64; ++i) root()->CreateChild("new")->AddComponent<Probe>();
         },
         whole},
        {"one deactivated",
         [this] { N("b")->SetActive(false); },
         {"a.Update", "a.Pause", "c.Pause", "c.Update", "a.Late", "c.Late"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Build();
        probes.at("a")->onUpdate = [&] {
            c.change();
            engine().NotifyApplicationPause(true);
        };
        EXPECT_EQ(Frame(), c.frame);
    }
}
