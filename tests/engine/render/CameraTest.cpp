/*
 * Checks the orthographic camera: conversions between screen, world and pixel coordinates, the
 * choice of the main camera, and settings read from JSON. Conversions depend on the engine's
 * screen size, so the tests set it before converting. The main camera follows the current state of
 * nodes and components, with no refresh call in between.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {
using engine::Camera;
using engine::Vec2;
using engine::Vec3;

class CameraTest : public testing_support::EngineTest {
protected:
    // The size is half the height of the view in world units.
    Camera* AddCamera(const char* name, Vec3 position, float size) {
        engine::Node* n = root()->CreateChild(name);
        n->setLocalPosition(position);
        auto* cam = n->AddComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }
};

TEST_F(CameraTest, ScreenWorldRoundTripAtTwoScreenSizes) {
    Camera* cam = AddCamera("Main", {1.5f, -2, -10}, 6.4f);
    // Both sizes have the same 9:16 shape, the second twice the first, so the world points at the
    // edges must not change.
    for (Vec2 screen : {Vec2{540, 960}, Vec2{1080, 1920}}) {
        engine().setScreenSize(screen);
        // Two opposite corners, a point off the centre and the centre itself.
        for (Vec2 p : {Vec2{0, 0}, Vec2{screen.x, screen.y}, Vec2{123.5f, 777}, screen / 2}) {
            Vec2 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
        }
        // The centre of the screen is the camera; the top edge is orthographicSize above it.
        Vec3 centre = cam->ScreenToWorldPoint(screen / 2);
        EXPECT_NEAR(centre.x, 1.5f, 1e-4f);
        EXPECT_NEAR(centre.y, -2, 1e-4f);
        EXPECT_NEAR(cam->ScreenToWorldPoint({screen.x / 2, screen.y}).y, -2 + 6.4f, 1e-4f);
        EXPECT_NEAR(cam->ScreenToWorldPoint({screen.x, 0}).x, 1.5f + cam->viewWidth() / 2, 1e-4f);
    }
}

TEST_F(CameraTest, WorldToPixelsFlipsYAgainstScreenPoints) {
    Camera* cam = AddCamera("Main", {3, 1, 0}, 5);
    engine().setScreenSize({540, 960});
    engine::Affine toPixels = cam->WorldToPixels(540, 960);
    for (Vec3 world : {Vec3{3, 1, 0}, Vec3{0, 0, 0}, Vec3{-2.25f, 4.5f, 0}}) {
        Vec2 screen = cam->WorldToScreenPoint(world);
        Vec2 px = toPixels.Apply(world.xy());
        EXPECT_NEAR(px.x, screen.x, 1e-3f);
        // Screen points count y up from the bottom and pixels count it down from the top, so the
        // camera's own position, at screen y 480, is also at pixel y 480.
        EXPECT_NEAR(px.y, 960 - screen.y, 1e-3f);
    }
}

TEST_F(CameraTest, MainIsTheFirstLiveActiveEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = AddCamera("First", {}, 5);
    Camera* second = AddCamera("Second", {}, 5);
    EXPECT_EQ(Camera::main(), first);
    first->node()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    second->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Made active again first, so that destruction is the one thing left to rule this camera out.
    first->node()->SetActive(true);
    engine::Destroy(first->node());
    StepFrames(1);
    // The second camera is still disabled and may not step in.
    EXPECT_EQ(Camera::main(), nullptr);
    second->setEnabled(true);
    EXPECT_EQ(Camera::main(), second);
}

TEST_F(CameraTest, ConfiguresFromTemplateSettings) {
    // Configure needs no node or scene, so a bare camera will do.
    Camera cam;
    cam.Configure(nlohmann::json{{"orthographicSize", 7.5}, {"backgroundColor", "#102030"}});
    EXPECT_FLOAT_EQ(cam.orthographicSize, 7.5f);
    // Green is the middle pair of digits, 0x20, which is 32 of 255.
    EXPECT_NEAR(cam.backgroundColor.g, 0x20 / 255.f, 1e-6f);
    // A value of the wrong type or an unreadable colour leaves the earlier one in place: the size
    // stays 7.5 and blue stays 0x30.
    cam.Configure(nlohmann::json{{"orthographicSize", "big"}, {"backgroundColor", "blue"}});
    EXPECT_FLOAT_EQ(cam.orthographicSize, 7.5f);
    EXPECT_NEAR(cam.backgroundColor.b, 0x30 / 255.f, 1e-6f);
}

}  // namespace
