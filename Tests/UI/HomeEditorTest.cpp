// The layout editor over the real home screen, driven through the harness as a developer would:
// select the start button and drag it, type a scale, align two nodes, close the editor so that it
// writes the layout file; that file, read again, places a freshly built home screen the new way.
#include "DevelopmentKit/Sprite-Layer/NodeHelpers.h"
#include "DevelopmentKit/UIEdit/UIEdit.h"
#include "DevelopmentKit/Widget/KVZButton.h"
#include "support/LayoutRegistry.h"

#include "support/GameDriver.h"
#include "support/TempDir.h"

#include "Engine/input/TextInput.h"
#include "Engine/io/FileUtils.h"
#include "Engine/scene/Director.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace testsupport;
using engine::Vec2;

namespace
{

// The editor's parts, from the lower left corner of its panel.
constexpr Vec2 kSwitch{150, 225};
constexpr Vec2 kModeTwo{170, -20};
constexpr Vec2 kBoxSX{95, 55};
constexpr Vec2 kSquareL{185, 55};
constexpr Vec2 kDrag{100, 50};
// The home buttons breathe, so their boxes change a little from one frame to the next.
constexpr float kBreathing = 1;

CUIEdit* runningEditor()
{
    for (const auto& child : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<CUIEdit*>(child.get()))
            return found;
    return nullptr;
}

// The title logo has no name of its own: it is the home screen's one elastic sprite.
engine::Node* homeLogo()
{
    const engine::Node* home = findNode("SceneHome");
    if (!home)
        return nullptr;
    for (const auto& child : home->getChildren())
        if (dynamic_cast<ElasticSprite*>(child.get()))
            return child.get();
    return nullptr;
}

struct Placement
{
    Vec2 position;
    float scaleX;
};

// A button's scale is its resting scale, which the breathing leaves alone.
Placement placementOf(const std::string& name)
{
    const auto* button = dynamic_cast<const KVZButton*>(findNode(name));
    return button ? Placement{button->getPosition(), button->getRestingScaleX()} : Placement{};
}

} // namespace

TEST(HomeEditor, SelectDragTypeAlignAndSaveThenTheWrittenFileGivesTheNewHomeLayout)
{
    EngineHarness::Options options;
    options.width = 540;
    options.height = 960;
    EngineHarness harness(options);
    answerAdvertising(harness.host(), "off");
    ASSERT_TRUE(launchGame(harness));

    TempDir dir;
    const std::string output = dir.file("written-uiconfig");
    CUIEdit::enableUIEdit(true);
    CUIEdit::setUIConfigOutputPath(output);
    ASSERT_TRUE(resetToHome(harness)); // a home screen built with the editor on
    harness.runFor(0.3f);
    CUIEdit* edit = runningEditor();
    ASSERT_NE(edit, nullptr);
    const Vec2 panel = edit->m_pEditPanel->convertToWorldSpace(Vec2());

    harness.tap(panel + kSwitch); // open
    ASSERT_EQ(CUIEdit::m_nUIEditMode, CUIEdit::ModeSingle);

    // The editor claims the touch ahead of the button: it is selected and dragged, not pressed.
    engine::Node* start = findNode("start_game_btn");
    ASSERT_TRUE(start);
    const Vec2 coded = start->getPosition();
    harness.drag(screenPosition(start), screenPosition(start) + kDrag, 5);
    EXPECT_EQ(runningSceneName(), "HomeScene");
    EXPECT_EQ(start->getPosition(), coded + kDrag);
    EXPECT_NEAR(std::stof(edit->m_pEditBoxPX->getText()), coded.x + kDrag.x, 0.01);

    harness.tap(panel + kBoxSX);
    ASSERT_TRUE(edit->m_pEditBoxSX->isEditing());
    auto* keyboard = engine::TextInput::getInstance();
    for (int i = 0; i < 10; ++i)
        keyboard->deleteBackward();
    keyboard->insertText("1.5");
    keyboard->submit();
    EXPECT_FLOAT_EQ(placementOf("start_game_btn").scaleX, 1.5f);

    harness.tap(panel + kModeTwo);
    ASSERT_EQ(CUIEdit::m_nUIEditMode, CUIEdit::ModeMultiple);
    const engine::Node* logo = homeLogo();
    engine::Node* settings = findNode("game_home_facebook_btn");
    ASSERT_TRUE(logo && settings);
    const Vec2 settingsCoded = settings->getPosition();
    tapNode(harness, logo);
    tapNode(harness, settings);
    ASSERT_EQ(edit->m_vectorSelectedEdtNodes.size(), 2u);
    harness.tap(panel + kSquareL);
    EXPECT_NEAR(settings->getBoundingBox().minX(), logo->getBoundingBox().minX(), kBreathing);
    EXPECT_NE(settings->getPosition(), settingsCoded);

    const Placement edited[] = {placementOf("start_game_btn"), placementOf("game_home_facebook_btn")};
    const Vec2 logoAt = logo->getPosition();
    harness.tap(panel + kSwitch); // close: the file is written
    EXPECT_EQ(CUIEdit::m_nUIEditMode, CUIEdit::ModeClosed);
    EXPECT_TRUE(harness.logContains("write prj uiconfig succeed"));
    ASSERT_TRUE(std::filesystem::exists(output));

    // A fresh start reads the written file, with the editor off, and builds the home screen again.
    testsupport::clearLayoutRegistry();
    std::filesystem::copy_file(output, dir.file("uiconfig"));
    auto* files = engine::FileUtils::getInstance();
    const std::vector<std::string> searchPaths = files->getSearchPaths();
    files->addSearchPath(dir.path(), true);
    files->purgeCachedEntries();
    CUIEdit::loadEditableGroupsDate();
    ASSERT_TRUE(resetToHome(harness));
    EXPECT_EQ(runningEditor(), nullptr);
    const char* const names[] = {"start_game_btn", "game_home_facebook_btn"};
    for (size_t i = 0; i < std::size(names); ++i)
    {
        const Placement again = placementOf(names[i]);
        EXPECT_NEAR(again.position.x, edited[i].position.x, 0.01) << names[i];
        EXPECT_NEAR(again.position.y, edited[i].position.y, 0.01) << names[i];
        EXPECT_FLOAT_EQ(again.scaleX, edited[i].scaleX) << names[i];
    }
    EXPECT_FLOAT_EQ(edited[0].scaleX, 1.5f);
    const engine::Node* logoAgain = homeLogo();
    ASSERT_TRUE(logoAgain);
    EXPECT_NEAR(logoAgain->getPositionX(), logoAt.x, 0.01);
    EXPECT_NEAR(logoAgain->getPositionY(), logoAt.y, 0.01);

    files->setSearchPaths(searchPaths);
    files->purgeCachedEntries();
}
