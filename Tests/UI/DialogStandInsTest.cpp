// The result and level-start dialogs built where none of their pictures or fonts can be found:
// each missing piece gets a stand-in and the dialog still opens and runs.
#include "UI/Dialog/GameLoseLayer.h"
#include "UI/Dialog/GameWinLayer.h"
#include "UI/Dialog/ReadyLayer.h"

#include "Engine/render/Label.h"
#include "Engine/scene/Scene.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

int labelCount(const engine::Node* node)
{
    int count = dynamic_cast<const engine::Label*>(node) != nullptr;
    for (const auto& child : node->getChildren())
        count += labelCount(child.get());
    return count;
}

TEST(DialogStandIns, ResultAndLevelStartDialogsOpenWithoutTheirFonts)
{
    testsupport::EngineHarness harness;
    engine::Scene* scene = engine::Scene::create();
    harness.runScene(scene);
    const struct
    {
        const char* name;
        std::function<engine::Node*()> make;
        int labels;
    } cases[] = {
        {"win", [] { return GameWinLayer::create(1, 3, 100); }, 2},
        {"lose", [] { return GameLoseLayer::create(1, 100); }, 2},
        {"ready", [] { return ReadyLayer::create(); }, 2},
    };
    for (const auto& c : cases)
    {
        engine::Node* dialog = c.make();
        ASSERT_NE(dialog, nullptr) << c.name;
        scene->addChild(dialog, 10);
        harness.runFor(2.0f);
        EXPECT_GE(labelCount(dialog), c.labels) << c.name;
        dialog->removeFromParent();
    }
    EXPECT_TRUE(harness.logContains("game_font_purple.fnt"));
}

} // namespace
