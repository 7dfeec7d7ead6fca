/*
 * Checks how a sprite renderer, created by name from the component registry, takes its JSON
 * settings. Good values land in its fields, while values of the wrong type or shape leave the
 * defaults and log a line each. The component is configured without being added to a node.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {
using engine::SpriteRenderer;

class SpriteRendererTest : public testing_support::EngineTest {
protected:
    std::unique_ptr<SpriteRenderer> Make(const nlohmann::json& settings) {
        auto c = engine::ComponentRegistry::Create("SpriteRenderer");
        c->Configure(settings);
        // The cast relies on the registry giving a SpriteRenderer for that name. Releasing first
        // leaves a single owner.
        return std::unique_ptr<SpriteRenderer>(static_cast<SpriteRenderer*>(c.release()));
    }
};

TEST_F(SpriteRendererTest, ConfiguresFromItsTemplateSettings) {
    auto r = Make({{"sprite", "test/sheet:two"},
                   {"color", "#FF000080"},
                   {"order", 3},
                   {"material", "DissolveMat"},
                   {"flipX", true},
                   {"size", {2, 0.5}}});
    EXPECT_EQ(r->sprite, engine::Resources::LoadSpriteRef("test/sheet:two"));
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_EQ(r->color(), (engine::Color{1, 0, 0, 128 / 255.f}));
    EXPECT_EQ(r->sortingOrder(), 3);
    EXPECT_EQ(r->material, engine::Resources::LoadMaterial("DissolveMat"));
    EXPECT_TRUE(r->flipX);
    EXPECT_FALSE(r->flipY);
    ASSERT_TRUE(r->size);
    EXPECT_EQ(*r->size, (engine::Vec2{2, 0.5f}));
}

TEST_F(SpriteRendererTest, WrongSettingsKeepDefaultsWithALineEach) {
    // Empties the log, so the five lines counted below come from the five wrong settings.
    engine::Log::TakeLines();
    auto r = Make({{"sprite", 5}, {"color", "red"}, {"order", "front"}, {"flipY", 1}, {"size", {1}}});
    EXPECT_EQ(r->sprite, nullptr);
    EXPECT_EQ(r->color(), engine::Color::White());
    EXPECT_EQ(r->sortingOrder(), 0);
    EXPECT_FALSE(r->flipY);
    EXPECT_FALSE(r->size);
    EXPECT_EQ(engine::Log::TakeLines().size(), 5u);
}

}  // namespace
