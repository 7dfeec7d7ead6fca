/*
 * Lets tests read header and footer widgets by a slash-separated path of node names.
 */
#pragma once
#include <string>
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "support/game/PlayingSceneFixture.h"

namespace testing_support {

// The playing scene with lookups into its header and footer widgets.
class HudTest : public PlayingSceneTest {
protected:
    engine::Node* Widget(const std::string& path) {
        engine::Node* n = game().node()->root();
        for (size_t start = 0; n && start <= path.size();) {
            // Without a further slash the end is clamped to the path's length, so the last name is
            // still looked up and the loop then stops.
            size_t slash = std::min(path.find('/', start), path.size());
            n = engine::FindDescendant(n, path.substr(start, slash - start));
            start = slash + 1;
        }
        return n;
    }
    std::string TextOf(const std::string& path) {
        engine::Node* n = Widget(path);
        auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<missing>";
    }
    // Looks at the node's own flag only, so a hidden parent goes unnoticed.
    bool Shown(const std::string& path) {
        engine::Node* n = Widget(path);
        return n && n->activeSelf();
    }
};

}  // namespace testing_support
