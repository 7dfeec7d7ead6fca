/*
 * Drives the popup queue with probe popups that write their hook calls into one log, so the tests
 * can compare the exact order of events. Open puts a key in the queue, and the first one shows at
 * once while later ones wait. Close ends the turn of the popup in front; the next key then starts,
 * or the holder hides if none is left. Animations move only as frames are stepped, so the tests
 * step past a clip's length before they look at the result.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/popup/BasePopup.h"
#include "game/popup/PopupManager.h"
#include "support/EngineFixture.h"

namespace Vexbrook {
namespace {

// Records what the manager does to it.
class ProbePopup : public BasePopup {
public:
    ProbePopup(PopupManager* m, PopupKey key, std::vector<std::string>& log)
        : BasePopup(m, key, "test/PopupProbe"), log(log) {}
    std::string GetPopupPath() const override { return "test/PopupProbe"; }
    void OnStart() override {
        // Logged ahead of the base call, so the entry stands before whatever the base start sets
        // off.
        log.push_back("start " + std::string(PopupKeyName(key)));
        BasePopup::OnStart();
    }
    void AfterStart() override { log.push_back("after " + std::string(PopupKeyName(key))); }
    void OnStop() override {
        log.push_back("stop " + std::string(PopupKeyName(key)));
        BasePopup::OnStop();
    }
    engine::Button* CloseButton() const { return btnClose; }
    // A reference to the manager's list: probes and manager share it, which is what makes their
    // entries comparable in order.
    std::vector<std::string>& log;
};

class ProbeManager final : public PopupManager {
public:
    // Build runs here and not in the base constructor, because a virtual call from there would not
    // reach AddPopups below. By this point the log also exists, so the probes can bind to it.
    ProbeManager(engine::Component* mono, engine::Node* canvas) : PopupManager(mono, canvas) { Build(); }
    std::vector<std::string> log;
    float OpenLength() const { return openLength; }
    float CloseLength() const { return closeLength; }
    ProbePopup* Probe(PopupKey k) { return GetPopup<ProbePopup>(k); }

protected:
    void AddPopups() override {
        // Just these three keys are known to the manager. The test for an unknown key relies on
        // SHOP being left out.
        for (PopupKey k : {PopupKey::HOME, PopupKey::SETTING, PopupKey::RATE})
            dictPopup[k] = std::make_unique<ProbePopup>(this, k, log);
    }
    // Runs once when a chain of popups begins, not for each popup in it.
    void BeforeOpenPopup() override { log.push_back("before"); }
    // The counterpart at the end of a chain, reached only when no further key is waiting.
    void AfterClosePopup() override { log.push_back("afterClose"); }
};

class PopupManagerTest : public testing_support::EngineTest {
protected:
    PopupManagerTest() {
        engine::Node* canvas = root()->CreateChild("Canvas");
        canvas->AddComponent<engine::Canvas>();
        host = root()->CreateChild("Host")->AddComponent<engine::Component>();
        mng = std::make_unique<ProbeManager>(host, canvas);
    }
    // Frames for an open or close animation to run out, and one more.
    int OpenFrames() const { return int(mng->OpenLength() * 60) + 2; }
    int CloseFrames() const { return int(mng->CloseLength() * 60) + 2; }
    engine::Component* host;
    std::unique_ptr<ProbeManager> mng;
};

TEST_F(PopupManagerTest, HolderClipsTimeTheRoutinesAndTheHolderHidesWhenIdle) {
    // The frame counts of the other tests build on these lengths; at zero they would step only two
    // frames.
    EXPECT_GT(mng->OpenLength(), 0.f);
    EXPECT_GT(mng->CloseLength(), 0.f);
    EXPECT_FALSE(mng->PopupHolder()->activeSelf());
    for (PopupKey k : {PopupKey::HOME, PopupKey::SETTING}) EXPECT_FALSE(mng->Probe(k)->Popup()->activeSelf());
    mng->Close();  // an empty queue: nothing happens
    EXPECT_TRUE(mng->log.empty());
}

TEST_F(PopupManagerTest, SecondPopupWaitsAndTheChainRunsHooksOnce) {
    mng->Open(PopupKey::HOME);
    mng->Open(PopupKey::SETTING);
    // The second Open leaves no trace in the log: SETTING is queued but has not been started.
    EXPECT_EQ(mng->log, (std::vector<std::string>{"before", "start HOME"}));
    EXPECT_TRUE(mng->PopupHolder()->activeSelf());
    StepFrames(OpenFrames());
    EXPECT_EQ(mng->log.back(), "after HOME");
    EXPECT_FALSE(mng->Probe(PopupKey::SETTING)->Popup()->activeSelf());

    mng->Close();
    // Steps only through the closing of HOME, which is enough for SETTING to have taken its place.
    StepFrames(CloseFrames());
    EXPECT_TRUE(mng->PopupHolder()->activeSelf()) << "the backdrop stays up between the two";
    EXPECT_EQ(mng->ShownKey(), PopupKey::SETTING);
    StepFrames(OpenFrames());
    mng->Close();
    StepFrames(CloseFrames());
    // One "before" and one "afterClose" frame the whole chain, and HOME has stopped before SETTING
    // starts.
    EXPECT_EQ(mng->log,
              (std::vector<std::string>{"before", "start HOME", "after HOME", "stop HOME", "start SETTING",
                                        "after SETTING", "stop SETTING", "afterClose"}));
    EXPECT_FALSE(mng->PopupHolder()->activeSelf());
}

TEST_F(PopupManagerTest, HandOverFromAButtonDuringTheOpenAnimation) {
    mng->Open(PopupKey::HOME);
    // Two frames in, HOME is still opening, so the Close below has to cut into a running
    // animation.
    StepFrames(2);
    // What a popup's button does to hand over: open the next, close itself.
    mng->Open(PopupKey::RATE);
    // The order matters: with RATE already queued the chain goes on, whereas closing first would
    // empty the queue and end it.
    mng->Close();
    // Long enough for HOME to close and RATE to open in one go.
    StepFrames(CloseFrames() + OpenFrames());
    EXPECT_EQ(mng->ShownKey(), PopupKey::RATE);
    EXPECT_EQ(std::count(mng->log.begin(), mng->log.end(), "before"), 1);
    // The handover stays inside one chain, so the closing hook must not have run yet.
    EXPECT_EQ(std::count(mng->log.begin(), mng->log.end(), "afterClose"), 0);
    EXPECT_TRUE(mng->Probe(PopupKey::RATE)->Popup()->activeSelf());
    EXPECT_FALSE(mng->Probe(PopupKey::HOME)->Popup()->activeSelf());
}

TEST_F(PopupManagerTest, SameKeyTwiceIsShownTwiceInARow) {
    mng->Open(PopupKey::HOME);
    mng->Open(PopupKey::HOME);
    // The queue does not merge equal keys, and the popup gets a full second showing.
    EXPECT_EQ(mng->OpeningKeys(), (std::vector<PopupKey>{PopupKey::HOME, PopupKey::HOME}));
    StepFrames(OpenFrames());
    mng->Close();
    StepFrames(CloseFrames() + OpenFrames());
    EXPECT_EQ(std::count(mng->log.begin(), mng->log.end(), "start HOME"), 2);
    EXPECT_TRUE(mng->Probe(PopupKey::HOME)->Popup()->activeSelf());
}

TEST_F(PopupManagerTest, CloseButtonIsInteractableOnlyOnceOpenedAndUntilClosing) {
    // The probes are built along with the manager, so the button can be fetched before the first
    // Open.
    engine::Button* close = mng->Probe(PopupKey::HOME)->CloseButton();
    ASSERT_NE(close, nullptr);
    mng->Open(PopupKey::HOME);
    EXPECT_TRUE(close->interactable()) << "the first showing starts from the template's state";
    StepFrames(OpenFrames());
    EXPECT_TRUE(close->interactable());
    close->onClick.Invoke();  // the button runs OnClose: the manager closes the head
    EXPECT_FALSE(close->interactable());
    StepFrames(CloseFrames());
    mng->Open(PopupKey::HOME);
    // One frame into the second opening. The button was switched off by the close above and stays
    // off until the animation has run.
    StepFrames(1);
    EXPECT_FALSE(close->interactable()) << "from the second showing on, not during the open animation";
    StepFrames(OpenFrames());
    EXPECT_TRUE(close->interactable());
}

TEST_F(PopupManagerTest, UnknownKeyIsRefusedWithoutQueueing) {
    mng->Open(PopupKey::SHOP);
    EXPECT_TRUE(mng->OpeningKeys().empty());
    // Asking for an unknown key gives null, so a caller has to check the result.
    EXPECT_EQ(mng->GetPopup(PopupKey::SHOP), nullptr);
    EXPECT_FALSE(mng->PopupHolder()->activeSelf());
}

TEST_F(PopupManagerTest, CloseAllTakesEverythingDownAtOnce) {
    mng->Open(PopupKey::HOME);
    mng->Open(PopupKey::SETTING);
    // Stops with HOME in mid-opening and SETTING waiting, so there is both an animation and a
    // queue to clear.
    StepFrames(3);
    // No frames are stepped after this call: the checks below hold at once, with no closing
    // animation.
    mng->CloseAll();
    EXPECT_TRUE(mng->OpeningKeys().empty());
    EXPECT_FALSE(mng->Animating());
    EXPECT_FALSE(mng->PopupHolder()->activeSelf());
    EXPECT_FALSE(mng->Probe(PopupKey::HOME)->Popup()->activeSelf());
}

}  // namespace
}  // namespace Vexbrook
