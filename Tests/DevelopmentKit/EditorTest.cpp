// The layout editor driven through the harness over a screen of marked nodes: select, drag, type,
// align and save; the written file, loaded again, gives the new layout. And the alignment
// commands on their own.
#include "DevelopmentKit/UIEdit/UIEdit.h"
#include "Engine/input/TextInput.h"
#include "Engine/io/FileUtils.h"
#include "Engine/scene/Director.h"
#include "KitFixture.h"
#include "support/LayoutRegistry.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <limits>

using engine::Vec2;

namespace
{

const char* const kLayout = R"({"uiconfig":[{"name":"HomeTest","data":[
{"name":"title","px":0,"py":0,"rw":0.5,"rh":0.4,"sx":1,"sy":1,"ax":0.5,"ay":0.5},
{"name":"play","px":0,"py":0,"rw":0.5,"rh":0.25,"sx":1,"sy":1,"ax":0.5,"ay":0.5},
{"name":"settings","px":0.2,"py":0.15,"rw":100,"rh":100,"sx":1,"sy":1,"ax":0.5,"ay":0.5}]}]})";

// The editor's panel sits at 0.5, 0.7 of the visible area; its parts are placed from there.
constexpr Vec2 kPanel{540, 1344};
constexpr Vec2 kSwitch = kPanel + Vec2(150, 225);
constexpr Vec2 kModeTwo = kPanel + Vec2(170, -20);
constexpr Vec2 kBoxSX = kPanel + Vec2(95, 55);
constexpr Vec2 kSquareL = kPanel + Vec2(185, 55);

} // namespace

class EditorTest : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        testsupport::clearLayoutRegistry();
        CUIEdit::m_nUIEditMode = CUIEdit::ModeClosed;
        engine::FileUtils::getInstance()->addSearchPath(dir.path(), true);
        const char* systemFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf";
        if (std::filesystem::exists(systemFont))
            std::filesystem::copy_file(systemFont, dir.file("font.ttf"));
        testsupport::writeFile(dir.file("uiconfig"), kLayout);
        output = dir.file("written/uiconfig");
        std::filesystem::create_directories(dir.file("written"));
    }
    void TearDown() override
    {
        testsupport::clearLayoutRegistry();
        CUIEdit::m_nUIEditMode = CUIEdit::ModeClosed;
        ToolkitTest::TearDown();
    }
    struct Screen
    {
        engine::Scene* scene;
        engine::Node* title;
        engine::Node* play;
        engine::Node* settings;
    };
    // A screen like the home screen: a layer with marked nodes, placed from the group.
    Screen buildScreen()
    {
        engine::Scene* home = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        home->addChild(layer);
        auto box = [layer](engine::Size size, engine::Color4B colour)
        {
            engine::ColorLayer* node = engine::ColorLayer::create(colour, size.width, size.height);
            layer->addChild(node);
            return node;
        };
        Screen screen{home, box({400, 100}, {200, 60, 60, 255}), box({300, 120}, {60, 200, 60, 255}),
                      box({100, 100}, {60, 60, 200, 255})};
        CUIEdit::markEditableNode(screen.title, "title");
        CUIEdit::markEditableNode(screen.play, "play");
        CUIEdit::markEditableNode(screen.settings, "settings");
        CUIEdit::updateEditableUI("HomeTest", layer);
        return screen;
    }
    CUIEdit* editor() const
    {
        for (const auto& child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* found = dynamic_cast<CUIEdit*>(child.get()))
                return found;
        return nullptr;
    }
    std::string output;
};

TEST_F(EditorTest, SelectDragTypeAlignAndSaveThenTheFileGivesTheNewLayout)
{
    CUIEdit::loadEditableGroupsDate();
    CUIEdit::enableUIEdit(true);
    CUIEdit::setUIConfigOutputPath(output);
    Screen screen = buildScreen();
    harness->runScene(screen.scene);
    EXPECT_EQ(screen.play->getPosition(), Vec2(540, 480));
    harness->runFor(0.3f);
    CUIEdit* edit = editor();
    ASSERT_NE(edit, nullptr);

    harness->tap(kSwitch); // open
    EXPECT_EQ(CUIEdit::m_nUIEditMode, CUIEdit::ModeSingle);

    harness->drag({540, 480}, {640, 530}, 5); // selects play and drags it
    EXPECT_EQ(screen.play->getPosition(), Vec2(640, 530));
    EXPECT_EQ(screen.play->getOpacity(), 127);
    EXPECT_EQ(edit->m_pEditBoxPX->getText(), "640.00");

    harness->tap(kBoxSX); // the box takes the tap and the keyboard
    ASSERT_TRUE(edit->m_pEditBoxSX->isEditing());
    auto* keyboard = engine::TextInput::getInstance();
    for (int i = 0; i < 10; ++i)
        keyboard->deleteBackward();
    keyboard->insertText("1.5x"); // numeric: the letter is not taken
    keyboard->submit();
    EXPECT_FLOAT_EQ(screen.play->getScaleX(), 1.5f);
    EXPECT_FALSE(edit->m_pEditBoxSX->isEditing());

    harness->tap(kModeTwo);
    EXPECT_EQ(CUIEdit::m_nUIEditMode, CUIEdit::ModeMultiple);
    EXPECT_EQ(screen.play->getOpacity(), 254); // deselected
    harness->tap({540, 768});                  // title
    harness->tap({216, 288});                  // settings
    ASSERT_EQ(edit->m_vectorSelectedEdtNodes.size(), 2u);
    harness->tap(kSquareL);
    EXPECT_FLOAT_EQ(screen.settings->getBoundingBox().minX(), screen.title->getBoundingBox().minX());

    harness->tap(kSwitch); // close: the file is written
    EXPECT_EQ(CUIEdit::m_nUIEditMode, CUIEdit::ModeClosed);
    EXPECT_TRUE(harness->logContains("write prj uiconfig succeed"));
    ASSERT_TRUE(std::filesystem::exists(output));

    // A fresh start reads the written file and places a new screen the new way.
    testsupport::clearLayoutRegistry();
    std::filesystem::copy_file(output, dir.file("uiconfig"),
                               std::filesystem::copy_options::overwrite_existing);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    CUIEdit::loadEditableGroupsDate();
    Screen again = buildScreen();
    harness->runScene(again.scene);
    EXPECT_EQ(again.play->getPosition(), Vec2(640, 530));
    EXPECT_FLOAT_EQ(again.play->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(again.settings->getPositionX(), 390);
    EXPECT_NEAR(again.settings->getPositionY(), 288, 0.01);
    EXPECT_EQ(again.title->getPosition(), Vec2(540, 768));
}

TEST_F(EditorTest, DraggingTheSwitchMovesThePanelWithoutOpeningIt)
{
    CUIEdit::enableUIEdit(true);
    CUIEdit::setUIConfigOutputPath(output);
    Screen screen = buildScreen();
    harness->runScene(screen.scene);
    harness->runFor(0.3f);
    ASSERT_NE(editor(), nullptr);
    harness->drag(kSwitch, kSwitch + Vec2(-200, -300), 4);
    EXPECT_EQ(CUIEdit::m_nUIEditMode, CUIEdit::ModeClosed);
    EXPECT_EQ(editor()->m_pEditPanel->getPosition(), kPanel + Vec2(-200, -300));
    EXPECT_FALSE(std::filesystem::exists(output));
    // A tap on empty space in a closed editor reaches the game.
    harness->tap({900, 100});
    EXPECT_EQ(CUIEdit::m_nUIEditMode, CUIEdit::ModeClosed);
}

class AlignTest : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        testsupport::clearLayoutRegistry();
        parent = engine::Node::create();
        parent->setContentSize({1080, 1920});
        scene->addChild(parent);
        group = std::make_unique<SEdtGoup>();
        group->name = "align";
        edit = CUIEdit::create();
        scene->addChild(edit);
    }
    void TearDown() override
    {
        testsupport::clearLayoutRegistry();
        ToolkitTest::TearDown();
    }
    // A node whose box is (x, y, w, h), anchored at its lower left corner.
    engine::Node* select(float x, float y, float w, float h)
    {
        engine::Node* node = engine::Node::create();
        node->setContentSize({w, h});
        node->setPosition(x, y);
        parent->addChild(node);
        auto entry = std::make_unique<SEdtNode>();
        entry->node = node;
        entry->x = x;
        entry->y = y;
        edit->m_vectorSelectedEdtNodes.push_back(entry.get());
        group->nodes.push_back(std::move(entry));
        return node;
    }
    void registerGroup() { CUIEdit::m_vectorEdtGroups.push_back(std::move(group)); }
    engine::Node* parent = nullptr;
    std::unique_ptr<SEdtGoup> group;
    CUIEdit* edit = nullptr;
};

TEST_F(AlignTest, CentringMovesTheWholeSelectionToTheParentsMiddle)
{
    engine::Node* one = select(100, 300, 50, 40);
    registerGroup();
    edit->alignCentreVertically();
    EXPECT_FLOAT_EQ(one->getPositionY(), 300 + 640);

    CUIEdit::m_vectorEdtGroups.clear();
    edit->m_vectorSelectedEdtNodes.clear();
    group = std::make_unique<SEdtGoup>();
    engine::Node* first = select(600, 900, 100, 10);
    engine::Node* last = select(100, 100, 50, 10);
    registerGroup();
    edit->alignCentreHorizontally(); // c = 400, so both move right by 140
    EXPECT_FLOAT_EQ(first->getPositionX(), 740);
    EXPECT_FLOAT_EQ(last->getPositionX(), 240);
}

TEST_F(AlignTest, DistributingSpacesTheMiddleNodesAndNeedsThree)
{
    select(0, 500, 10, 40);
    engine::Node* middle = select(0, 480, 10, 40);
    select(0, 100, 10, 40);
    registerGroup();
    edit->distributeVertically(); // span 400, sum 80, gap 160: the middle top edge goes to 340
    EXPECT_FLOAT_EQ(middle->getBoundingBox().maxY(), 340);
    EXPECT_FLOAT_EQ(CUIEdit::m_vectorEdtGroups.back()->nodes[1]->y, 300);

    edit->m_vectorSelectedEdtNodes.pop_back();
    const float before = middle->getPositionX();
    edit->distributeHorizontally(); // two nodes: nothing
    EXPECT_FLOAT_EQ(middle->getPositionX(), before);
}

TEST_F(AlignTest, EdgesLineUpWithTheFirstNodeOrWithTheParentForOne)
{
    engine::Node* single = select(300, 300, 100, 100);
    registerGroup();
    edit->alignEdges(CUIEdit::Edge::Left);
    EXPECT_FLOAT_EQ(single->getBoundingBox().minX(), 0);

    CUIEdit::m_vectorEdtGroups.clear();
    edit->m_vectorSelectedEdtNodes.clear();
    group = std::make_unique<SEdtGoup>();
    engine::Node* other = engine::Node::create();
    other->setPosition(100, 200);
    scene->addChild(other);
    engine::Node* first = select(500, 800, 100, 150);
    engine::Ref<engine::Node> second = select(50, 50, 80, 80);
    second->removeFromParent(false);
    other->addChild(second.get()); // in another parent, 200 units higher
    registerGroup();
    edit->alignEdges(CUIEdit::Edge::Top);
    EXPECT_FLOAT_EQ(first->getBoundingBox().maxY(), 950);
    EXPECT_FLOAT_EQ(second->convertToWorldSpace({0, second->getContentSize().height}).y, 950);
}

class EditBoxTest : public ToolkitTest
{
};

TEST_F(EditBoxTest, TheFocusedBoxTakesTypedTextAndATapMovesTheFocus)
{
    struct Delegate : engine::EditBoxDelegate
    {
        std::vector<std::string> events;
        void editBoxEditingDidBegin(engine::EditBox*) override { events.push_back("begin"); }
        void editBoxEditingDidEnd(engine::EditBox*) override { events.push_back("end"); }
        void editBoxReturn(engine::EditBox* box) override { events.push_back("return " + box->getText()); }
    } delegate;
    engine::EditBox* number = engine::EditBox::create({200, 60}, {0, 0, 0, 255});
    number->setInputMode(engine::EditBox::InputMode::Numeric);
    number->setPosition(300, 900);
    number->setDelegate(&delegate);
    engine::EditBox* words = engine::EditBox::create({200, 60}, {0, 0, 0, 255});
    words->setPosition(700, 900);
    scene->addChild(number);
    scene->addChild(words);
    harness->step();
    auto* keyboard = engine::TextInput::getInstance();

    keyboard->insertText("ignored"); // nobody has the focus
    harness->tap({300, 900});
    keyboard->insertText("-1.5e3");
    EXPECT_EQ(number->getText(), "-1.53");
    harness->tap({700, 900}); // the other box takes the focus
    EXPECT_FALSE(number->isEditing());
    keyboard->insertText("crème");
    keyboard->deleteBackward(); // a whole character
    keyboard->deleteBackward();
    EXPECT_EQ(words->getText(), "crè");
    keyboard->submit();
    EXPECT_FALSE(words->isEditing());
    harness->tap({300, 900});
    keyboard->submit();
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin", "end", "begin", "return -1.53", "end"}));
}

// Saving never leaves a broken layout file: a fraction under a parent of no size keeps its stored
// value, and a value the file cannot hold fails the save and leaves the last file as it was.
TEST_F(AlignTest, ASaveWritesAWholeFileOrSaysItFailedAndKeepsTheLastOne)
{
    const std::string output = dir.file("uiconfig");
    const std::string before = R"({"uiconfig":[]})";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float parentWidth, x, rw;
        bool saved;
        float px;
    } cases[] = {
        {1080, 540, 100, true, 0.5f},  // a fraction of the parent
        {0, 540, 100, true, 0.25f},    // no width to divide by: the stored fraction stays
        {0, 0, 100, true, 0.25f},      // nor for 0 / 0
        {1080, 540, 0.5f, true, 0},    // an offset from the parent's middle
        {1080, nan, 0.5f, false, nan}, // a position that no file can hold
    };
    for (const auto& c : cases)
    {
        testsupport::clearLayoutRegistry();
        CUIEdit::m_vectorEdtGroups.clear();
        group = std::make_unique<SEdtGoup>();
        group->name = "save";
        parent->setContentSize({c.parentWidth, 1920});
        select(0, 960, 10, 10);
        SEdtNode& entry = *group->nodes.back();
        entry.name = "node";
        entry.x = c.x;
        entry.rw = c.rw;
        entry.px = 0.25f;
        entry.rh = 100;
        registerGroup();
        testsupport::writeFile(output, before);
        CUIEdit::setUIConfigOutputPath(output);

        EXPECT_EQ(CUIEdit::saveEditableGroupsDate(), c.saved) << c.parentWidth << " " << c.x;
        const std::string written = testsupport::readFile(output);
        rapidjson::Document document;
        document.Parse(written.c_str());
        ASSERT_FALSE(document.HasParseError()) << written;
        if (!c.saved)
        {
            EXPECT_EQ(written, before);
            EXPECT_TRUE(harness->logContains("write prj uiconfig failed"));
            continue;
        }
        const rapidjson::Value& saved = document["uiconfig"][0]["data"][0];
        EXPECT_FLOAT_EQ(saved["px"].GetFloat(), c.px) << c.parentWidth << " " << c.x;
        EXPECT_FLOAT_EQ(saved["py"].GetFloat(), 0.5f);
    }
}
