/*
 * Checks that a button passes the alpha of its current state on to the images and texts beneath it
 * while their own colours stay. The fixture builds a small tree with a nested image, and the tests
 * switch the button between interactable and not, then read the widgets' colours.
 */
#include <gtest/gtest.h>
#include <memory>
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MyButton.h"
#include "support/EngineFixture.h"

using engine::Color;
using engine::Image;
using engine::Node;
using engine::Text;
using KeshCore::MyButton;

// btn (Image, MyButton)
//   icon (Image, red)
//     glow (Image, blue)
//   label (Text, green)
class MyButtonTest : public testing_support::EngineTest {
protected:
    MyButtonTest() {
        auto btn = std::make_unique<Node>("btn");
        btn->AddComponent<Image>();
        Node* iconNode = btn->CreateChild("icon");
        icon = iconNode->AddComponent<Image>();
        icon->setColor({1, 0, 0, 1});
        glow = iconNode->CreateChild("glow")->AddComponent<Image>();
        glow->setColor({0, 0, 1, 1});
        label = btn->CreateChild("label")->AddComponent<Text>();
        label->setColor({0, 1, 0, 1});
        button = btn->AddComponent<MyButton>();
        // The colours are set before the node joins the root, so the first state shown already
        // uses them.
        button->colors.normalColor = {1, 1, 1, 0.9f};
        button->colors.disabledColor = {0.8f, 0.8f, 0.8f, 0.5f};
        root()->AddChild(std::move(btn));
    }
    MyButton* button;
    Image *icon, *glow;
    Text* label;
};

TEST_F(MyButtonTest, InnerWidgetsFollowTheStateAlphaAndKeepTheirColour) {
    // Nested images are found too, while the image on the button's own node is left out.
    EXPECT_EQ(button->listImg, (std::vector<Image*>{icon, glow}));
    EXPECT_EQ(button->listTxt, std::vector<Text*>{label});
    EXPECT_FLOAT_EQ(icon->color().a, 0.9f) << "the normal state is shown when the button appears";

    // Alpha is replaced, not multiplied: 0.9 becomes 0.5 and not 0.45. The 0.8 grey of the
    // disabled colour does not reach the widgets.
    button->setInteractable(false);
    EXPECT_EQ(icon->color(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(glow->color(), (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(label->color(), (Color{0, 1, 0, 0.5f}));

    button->setInteractable(true);
    EXPECT_EQ(icon->color(), (Color{1, 0, 0, 0.9f}));
    EXPECT_EQ(label->color(), (Color{0, 1, 0, 0.9f}));
}

TEST_F(MyButtonTest, AWidgetDestroyedLaterIsLeftOut) {
    engine::Destroy(glow->node());
    // The frame carries out the destruction, so the button must cope with a widget that is gone.
    StepFrames(1);
    button->setInteractable(false);
    EXPECT_FLOAT_EQ(icon->color().a, 0.5f);
}
