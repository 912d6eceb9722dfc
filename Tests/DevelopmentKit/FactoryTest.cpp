// The widget factory builds each kind from a description; the registries of callbacks and widgets.
#include "Common/UIFramework/UIFactory.h"
#include "Common/UIFramework/UIRegistry.h"
#include "Engine/action/Actions.h"
#include "Engine/render/Sprite.h"
#include "Engine/widget/Widgets.h"
#include "KitFixture.h"

#include <filesystem>

using namespace Common;
namespace ui = engine::ui;

class FactoryTest : public ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        addFrames({"ui_a.png", "ui_b.png", "ui_c.png", "ui_d.png", "ui_e.png"}, 40, 40);
        fixtures::writeSolid(dir.file("ui_file.png"), 30, 30, engine::Color4B{0, 0, 255, 255});
        const char* systemFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf";
        if (std::filesystem::exists(systemFont))
            std::filesystem::copy_file(systemFont, dir.file("ui.ttf"));
    }
    UIFactory::s_Order build(int type, const Params& params)
    {
        UIFactory::s_Order order = UIFactory::getInstance()->produceUI(type, params, nullptr);
        if (order.widget)
            scene->addChild(order.widget.get());
        return order;
    }
    std::string font() const { return dir.file("ui.ttf"); }
};

TEST_F(FactoryTest, EveryKindIsBuiltFromItsDescription)
{
    const struct
    {
        int type;
        const char* description;
    } kinds[] = {
        {1, "Widget"},       {2, "Layout"},    {3, "Button"},     {4, "CheckBox"},
        {5, "ImageView"},    {6, "Label"},     {7, "LabelAtlas"}, {8, "LoadingBar"},
        {9, "ScrollView"},   {10, "ListView"}, {11, "Slider"},    {12, "TextField"},
        {13, "LabelBMFont"}, {14, "PageView"}, {16, "RichText"},  {20, "HBox"},
    };
    for (const auto& kind : kinds)
    {
        UIFactory::s_Order order = build(kind.type, {});
        ASSERT_NE(order.widget, nullptr) << kind.type;
        EXPECT_EQ(order.description, kind.description);
        EXPECT_TRUE(order.complete);
    }
    for (int none : {0, 15, 17, 21, -3})
    {
        EXPECT_EQ(WidgetCreator::createWidget(none), nullptr) << none;
        EXPECT_FALSE(UIFactory::getInstance()->produceUI(none, {"x"}, nullptr).complete) << none;
    }
}

TEST_F(FactoryTest, ParameterFormsSetPicturesTextsAndPercentages)
{
    auto* button = dynamic_cast<ui::Button*>(build(3, {dir.file("ui_file.png")}).widget.get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalFile(), dir.file("ui_file.png"));
    EXPECT_EQ(button->getPressedFile(), dir.file("ui_file.png"));
    EXPECT_EQ(button->getDisabledFile(), dir.file("ui_file.png"));
    EXPECT_EQ(button->shownPicture(), 0);
    button->setEnabled(false);
    EXPECT_EQ(button->shownPicture(), 2);

    auto* frames = dynamic_cast<ui::Button*>(build(3, {"ui_a.png", "ui_b.png", "ui_c.png"}).widget.get());
    EXPECT_EQ(frames->getPressedFile(), "ui_b.png");

    auto* box = dynamic_cast<ui::CheckBox*>(
        build(4, {"ui_a.png", "ui_b.png", "ui_c.png", "ui_d.png", "ui_e.png"}).widget.get());
    EXPECT_EQ(box->getFile(4), "ui_e.png");
    auto* image = dynamic_cast<ui::ImageView*>(build(5, {"ui_c.png"}).widget.get());
    ASSERT_NE(image->getPicture(), nullptr);

    auto* bar = dynamic_cast<ui::LoadingBar*>(build(8, {"ui_a.png", "40"}).widget.get());
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    EXPECT_FLOAT_EQ(bar->getBar()->getContentSize().width, bar->getContentSize().width * 0.4f);

    auto* slider = dynamic_cast<ui::Slider*>(
        build(11, {"ui_a.png", "ui_b.png", "ui_c.png", "ui_d.png", "37.9"}).widget.get());
    EXPECT_EQ(slider->getPercent(), 37);

    auto* atlas = dynamic_cast<ui::TextAtlas*>(
        build(7, {"120", dir.file("ui_file.png"), "10", "10", "0"}).widget.get());
    EXPECT_EQ(atlas->getString(), "120");
    EXPECT_EQ(atlas->getItemWidth(), 10);

    auto* text = dynamic_cast<ui::Text*>(build(6, {"Hello", font(), "24"}).widget.get());
    EXPECT_FLOAT_EQ(text->getFontSize(), 24);
    auto* zero = dynamic_cast<ui::Text*>(build(6, {"Hello", font(), "big"}).widget.get());
    EXPECT_FLOAT_EQ(zero->getFontSize(), 0);
    auto* field = dynamic_cast<ui::TextField*>(build(12, {"name?", font(), "30"}).widget.get());
    EXPECT_EQ(field->getPlaceHolder(), "name?");
    EXPECT_EQ(field->getFontSize(), 30);
    auto* bitmap = dynamic_cast<ui::TextBMFont*>(build(13, {"12", "none.fnt"}).widget.get());
    EXPECT_EQ(bitmap->getFntFile(), "none.fnt");

    // A count that matches no form sets nothing and is no error.
    auto* two = dynamic_cast<ui::Button*>(build(3, {"ui_a.png", "ui_b.png"}).widget.get());
    EXPECT_EQ(two->shownPicture(), -1);
    EXPECT_FALSE(WidgetSetter::setWidgetProperty(3, image, {"x.png"})); // the wrong kind
    EXPECT_FALSE(WidgetSetter::setWidgetProperty(15, nullptr, {}));
    EXPECT_TRUE(WidgetSetter::setWidgetProperty(9, nullptr, {}));
}

TEST_F(FactoryTest, AFailedPickIsLoggedAndTheOrderStillShips)
{
    UIFactory::s_Order order = build(3, {});
    EXPECT_TRUE(harness->logContains("pick order error!"));
    EXPECT_TRUE(order.complete);
    EXPECT_EQ(dynamic_cast<ui::Button*>(order.widget.get())->shownPicture(), -1);
    harness->clearLog();
    build(20, {"x"});
    EXPECT_TRUE(harness->logContains("pick order error!"));

    const UIFactory::s_Order first = build(1, {});
    const UIFactory::s_Order second = build(1, {});
    EXPECT_EQ(second.id, first.id + 1);
    UIFactory::s_Order copy = second;
    EXPECT_EQ(copy.id, second.id);
    UIFactory::s_Order moved = std::move(copy);
    EXPECT_EQ(moved.widget, second.widget);
    EXPECT_EQ(copy.widget, nullptr);
}

TEST_F(FactoryTest, ALayoutRecordNamesPlacesScalesAndWiresItsWidget)
{
    auto* parent = ui::Layout::create();
    parent->setContentSize({400, 200});
    scene->addChild(parent);
    std::vector<ui::Widget::TouchEventType> kinds;
    auto* record = new s_EventCallbackData();
    record->setname("factory.onPlay");
    record->setcallback(
        [&kinds](engine::Object*, ui::Widget::TouchEventType kind, void* data)
        {
            EXPECT_EQ(data, nullptr);
            kinds.push_back(kind);
        });
    UICallbackManger::getInstance()->bindCallback(record);

    s_LayoutInfo info;
    info.node_name = "play";
    info.node_type = 3;
    info.pic_count = 3;
    info.pic_1 = "ui_a.png";
    info.pic_2 = "ui_b.png";
    info.pic_3 = "ui_c.png";
    info.node_pos = {10, 20};
    info.node_layout = s_LayoutInfo::Centred;
    info.node_scale = 2;
    info.callback_name = "factory.onPlay";
    UIFactory::s_Order order = UIFactory::getInstance()->produceUI(&info);
    ASSERT_NE(order.widget, nullptr);
    parent->addChild(order.widget.get());
    harness->step();
    EXPECT_EQ(order.widget->getName(), "play");
    EXPECT_EQ(order.widget->getPosition(), engine::Vec2(200, 100));
    EXPECT_FLOAT_EQ(order.widget->getScaleX(), 2);
    const engine::Vec2 centre = parent->convertToWorldSpace({200, 100});
    harness->touchDown(centre);
    harness->touchMove(centre + engine::Vec2(2, 0));
    harness->touchUp(centre);
    harness->touchDown(centre);
    harness->touchUp(centre + engine::Vec2(500, 0));
    EXPECT_EQ(kinds, (std::vector<ui::Widget::TouchEventType>{
                         ui::Widget::TouchEventType::Began, ui::Widget::TouchEventType::Moved,
                         ui::Widget::TouchEventType::Ended, ui::Widget::TouchEventType::Began,
                         ui::Widget::TouchEventType::Canceled}));
    UICallbackManger::getInstance()->unbindCallback("factory.onPlay");
    delete record;

    info.pic_count = 4; // no pictures
    info.callback_name.clear();
    info.node_layout = s_LayoutInfo::AtPoint;
    UIFactory::s_Order plain = UIFactory::getInstance()->produceUI(&info);
    EXPECT_EQ(dynamic_cast<ui::Button*>(plain.widget.get())->shownPicture(), -1);
    EXPECT_EQ(plain.widget->getPosition(), engine::Vec2(10, 20));
    EXPECT_FALSE(plain.widget->hasTouchEventListener());

    info.node_type = 15;
    EXPECT_EQ(LayoutCreator::createWidgetWithLayout(&info), nullptr);
    EXPECT_TRUE(harness->logContains("create widget error, widget type = 15"));
    info.node_type = 5;
    EXPECT_NE(LayoutCreator::createWidgetWithLayout(&info), nullptr);
    EXPECT_EQ(LayoutCreator::createWidgetWithLayout(nullptr), nullptr);
}

TEST_F(FactoryTest, CallbacksAreBoundOncePerName)
{
    UICallbackManger* callbacks = UICallbackManger::getInstance();
    int first = 0, second = 0;
    auto* a = new s_EventCallbackData();
    a->setname("factory.twice");
    a->setcallback([&first](engine::Object*, TouchKind, void*) { ++first; });
    s_EventCallbackData b;
    b.setname("factory.twice");
    b.setcallback([&second](engine::Object*, TouchKind, void*) { ++second; });
    callbacks->bindCallback(a);
    callbacks->bindCallback(&b); // stays ours
    engine::Node* node = engine::Node::create();
    callbacks->invokeEventCallback("factory.twice", node, TouchKind::Ended, nullptr);
    callbacks->invokeEventCallback("factory.nobody", node, TouchKind::Ended, nullptr);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // The receiver drops a sender that is not a node and an empty name.
    callbacks->getLogicReceiver()->onBtnUniCallback(engine::Delay::create(1), TouchKind::Began,
                                                    "factory.twice");
    callbacks->getLogicReceiver()->onBtnUniCallback(node, TouchKind::Began, "");
    EXPECT_EQ(first, 1);
    callbacks->getLogicReceiver()->onBtnUniCallback(node, TouchKind::Began, "factory.twice");
    EXPECT_EQ(first, 2);
    callbacks->unbindCallback("factory.twice");
    EXPECT_EQ(callbacks->getEventCallbackData("factory.twice"), nullptr);
    delete a;
}

TEST_F(FactoryTest, WidgetsAreRegisteredByIdNameAndTag)
{
    UIManger* widgets = UIManger::getInstance();
    const int base = UIManger::NextValidID;
    ui::Widget* a = ui::Widget::create();
    ui::Widget* b = ui::Widget::create();
    a->setTag(7);
    b->setTag(7);
    EXPECT_EQ(widgets->regWidget(a, "reg.a", 1), base);
    EXPECT_EQ(widgets->regWidget(b, "reg.a", 1), UIManger::InvalidWidgetID); // the name is taken
    EXPECT_EQ(widgets->regWidget(b, "reg.b", 1), base + 2);                  // the id was spent
    EXPECT_EQ(widgets->getWidget("reg.b"), b);
    harness->step(); // the pool lets go; the registry keeps them
    EXPECT_EQ(a->referenceCount(), 1u);

    widgets->unregWidget(base, true);
    EXPECT_EQ(widgets->getWidget(base), nullptr);
    EXPECT_EQ(widgets->getWidget("reg.a"), nullptr);
    ui::Widget* c = ui::Widget::create();
    EXPECT_NE(widgets->regWidget(c, "reg.a", 0), UIManger::InvalidWidgetID);
    widgets->unregWidgetWithTag(7, true);
    EXPECT_EQ(widgets->getWidget("reg.b"), nullptr);
    EXPECT_EQ(widgets->getWidget("reg.a"), c);
    widgets->unregWidget(c, true);
    EXPECT_EQ(widgets->getWidget("reg.a"), nullptr);
}
