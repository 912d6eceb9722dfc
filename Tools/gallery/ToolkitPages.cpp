// Gallery pages of the display toolkit: the layout editor over the running screen, the widget
// kinds of the data-driven framework with the loading bar and the switch, and the shadow program.
#include "GalleryPage.h"

#include "Common/Shader/VHShadow.h"
#include "Common/UIFramework/UIFactory.h"
#include "DevelopmentKit/UIEdit/UIEdit.h"
#include "DevelopmentKit/Widget/KVZLoadingBar.h"
#include "DevelopmentKit/Widget/KVZSwitchButton.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

#include "Engine/io/FileUtils.h"
#include "Engine/render/Image.h"
#include "Engine/render/Label.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/render/TextureCache.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/widget/Widgets.h"

#if __has_include("SceneSwitch.h")
#include "SceneSwitch.h"
// Defined only when the compiler can find SceneSwitch.h. The editor page uses it to choose between
// opening the home scene and working on the scene that already runs.
#define TOOLKIT_PAGES_HAVE_HOME 1
#endif

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace
{

using engine::Color4B;
using engine::Vec2;

// Time given to a freshly shown page before its picture is taken; the widget and shadow pages
// share it.
constexpr float kSettleSeconds = 0.5f;

// Pictures drawn on the spot: a rounded panel in a colour, lighter towards its top.
std::string writePanel(const testsupport::TempDir& dir, const std::string& name, int w, int h, Color4B colour)
{
    engine::Image image;
    image.width = w;
    image.height = h;
    // The corner radius follows the shorter side: a 300 by 110 panel gets 110 * 0.3 = 33.
    const float radius = std::min(w, h) * 0.3f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // How far the pixel lies outside the inner rectangle, and 0 between its sides. With w
            // = 300 and radius 33, x = 0 gives 33, x = 33 to 266 gives 0 and x = 299 gives 33
            // again.
            const float dx = std::max({radius - x, 0.0f, x - (w - 1 - radius)});
            const float dy = std::max({radius - y, 0.0f, y - (h - 1 - radius)});
            // Signed distance to the rounded outline, positive inside. Adding 0.5 and clamping
            // makes a blend one pixel wide: a pixel on the outline gets alpha 0.5, while the
            // corner pixel of the 300 by 110 panel is at about 33 - 46.7 = -13.7 and vanishes.
            const float edge = radius - std::sqrt(dx * dx + dy * dy);
            const float alpha = std::clamp(edge + 0.5f, 0.0f, 1.0f);
            const float light = 1.15f - 0.3f * static_cast<float>(y) / static_cast<float>(h);
            // The cap is needed because the upper rows brighten: 250 * 1.15 = 287.5 would not fit
            // a byte.
            auto channel = [light](uint8_t c) { return static_cast<uint8_t>(std::min(255.0f, c * light)); };
            // Pixels are appended as four bytes each, row after row, so y has to stay the outer
            // loop.
            image.pixels.insert(image.pixels.end(), {channel(colour.r), channel(colour.g), channel(colour.b),
                                                     static_cast<uint8_t>(colour.a * alpha)});
        }
    const std::string path = dir.file(name);
    image.save(path);
    return path;
}

// Registers a loose picture as a sprite frame under its own name.
void addFrame(const std::string& name, const std::string& path)
{
    // A picture that cannot be loaded registers no frame. The widgets are described by these
    // names, so the frames go in before any widget is made.
    if (engine::Texture* texture = engine::TextureCache::getInstance()->addImage(path))
        engine::SpriteFrameCache::getInstance()->addFrame(name, engine::SpriteFrame::create(texture));
}

// The one font path behind the captions, the text widgets and the rich text runs.
const char* systemFont()
{
    return "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
}

// Centres the text on `at`. When no label can be made, nothing is added and the page goes on
// without that caption.
void caption(engine::Node* parent, const std::string& text, Vec2 at, float size = 40)
{
    if (engine::Label* label =
            engine::Label::createWithTrueType(text, systemFont(), size, engine::TextAlign::Center))
    {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(at);
        parent->addChild(label);
    }
}

// The colour layer is the scene's first child, ahead of whatever the page adds later.
engine::Scene* backdrop(Color4B colour)
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create(colour));
    return scene;
}

} // namespace

// The editor layer on the running scene, once one is there.
static CUIEdit* findEditor()
{
    // There may be no running scene yet, which counts as no editor.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    // Looks only at direct children of the scene and tells the editor by its type, so an editor
    // nested deeper is not found.
    for (const auto& child : scene->getChildren())
        if (auto* editor = dynamic_cast<CUIEdit*>(child.get()))
            return editor;
    return nullptr;
}

GALLERY_PAGE(toolkit_editor)
{
    // The editor switched on over the home screen (over the running screen when the program has
    // no home screen), opened, with the first marked node chosen.
    testsupport::EngineHarness& harness = *ctx.harness;
    testsupport::TempDir dir;
    // The output path is static and outlives this page, so it is kept here and put back on both
    // ways out.
    const std::string output = CUIEdit::m_strUIConfigOutputPath;
    CUIEdit::setUIConfigOutputPath(dir.file("uiconfig")); // closing writes here, not into the sources
    // Start from the closed mode, because the first tap on the switch has to open the editor and
    // the last one to close it.
    CUIEdit::m_nUIEditMode = CUIEdit::ModeClosed;
    CUIEdit::enableUIEdit(true);
#ifdef TOOLKIT_PAGES_HAVE_HOME
    engine::Director::getInstance()->replaceScene(GoToHomeScene());
    harness.step();
    // The editor may not be there after a single step, so the wait ends as soon as it is found or
    // the limit runs out.
    harness.runUntil([] { return findEditor() != nullptr; }, 10);
    harness.runFor(1.5f);
#else
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Adds an editor only if the scene has none, which keeps it to one.
    if (scene && !findEditor())
        scene->addChild(CUIEdit::create(), CUIEdit::kEditorZOrder);
    harness.step();
#endif
    CUIEdit* editor = findEditor();
    // Without an editor there is nothing to shoot, but the static switch and path must still be
    // undone for the pages that follow.
    if (!editor)
    {
        CUIEdit::enableUIEdit(false);
        CUIEdit::setUIConfigOutputPath(output);
        return;
    }
    // Read once; the three taps on the panel are offsets from this point and rely on the panel
    // staying where it is.
    const engine::Vec2 panel = editor->m_pEditPanel->getPosition();
    harness.tap(panel + Vec2(150, 225)); // the switch
    if (!editor->m_listCurEdtNodes.empty())
    {
        const engine::Node* node = editor->m_listCurEdtNodes.front().get();
        // The box is in the parent's coordinates, hence the conversion through the parent; a node
        // without one is not tapped. A box at (100, 200) sized 80 by 40 is tapped at (140, 220) in
        // the parent's space.
        const engine::Rect box = node->getBoundingBox();
        if (node->getParent())
            harness.tap(node->getParent()->convertToWorldSpace(
                {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2}));
    }
    ctx.shoot("toolkit_editor_open");
    harness.tap(panel + Vec2(170, -20)); // the alignment mode
    ctx.shoot("toolkit_editor_align");
    // The closing tap comes before the path is restored, as closing writes the layout and must
    // still write to the temporary directory.
    harness.tap(panel + Vec2(150, 225)); // closed again
    CUIEdit::enableUIEdit(false);
    CUIEdit::setUIConfigOutputPath(output);
    // The page takes the editor out of the scene itself, and `editor` is not to be used after
    // this.
    editor->removeFromParent();
    harness.step();
}

GALLERY_PAGE(toolkit_widgets)
{
    testsupport::EngineHarness& harness = *ctx.harness;
    testsupport::TempDir dir;
    const Color4B berry{196, 64, 120, 255}, leaf{84, 170, 90, 255}, sky{70, 140, 210, 255},
        cream{245, 230, 200, 255};
    addFrame("gw_button.png", writePanel(dir, "gw_button.png", 300, 110, berry));
    addFrame("gw_button_down.png",
             writePanel(dir, "gw_button_down.png", 300, 110, Color4B{150, 40, 90, 255}));
    addFrame("gw_box.png", writePanel(dir, "gw_box.png", 90, 90, cream));
    addFrame("gw_tick.png", writePanel(dir, "gw_tick.png", 50, 50, leaf));
    addFrame("gw_track.png", writePanel(dir, "gw_track.png", 600, 40, Color4B{90, 70, 60, 255}));
    addFrame("gw_fill.png", writePanel(dir, "gw_fill.png", 600, 40, leaf));
    addFrame("gw_knob.png", writePanel(dir, "gw_knob.png", 70, 70, sky));
    addFrame("gw_on.png", writePanel(dir, "gw_on.png", 160, 80, leaf));
    addFrame("gw_off.png", writePanel(dir, "gw_off.png", 160, 80, Color4B{150, 150, 150, 255}));
    addFrame("gw_card.png", writePanel(dir, "gw_card.png", 200, 200, sky));
    const std::string font = systemFont();

    engine::Scene* scene = backdrop(Color4B{40, 32, 56, 255});
    caption(scene, "Widgets from descriptions", {540, 1800}, 60);
    Common::UIFactory* factory = Common::UIFactory::getInstance();
    // Each row is one widget description. The parameters are all strings, even numbers such as
    // "65", and their order depends on the widget type.
    const struct
    {
        int type;
        Common::Params params;
        Vec2 at;
        const char* label;
    } rows[] = {
        {Common::WidgetTypeButton,
         {"gw_button.png", "gw_button_down.png", "gw_button_down.png"},
         {300, 1600},
         "button"},
        {Common::WidgetTypeCheckBox,
         {"gw_box.png", "gw_box.png", "gw_tick.png", "gw_box.png", "gw_tick.png"},
         {780, 1600},
         "check box"},
        {Common::WidgetTypeImageView, {"gw_card.png"}, {300, 1330}, "image view"},
        {Common::WidgetTypeText, {"Hello, Quillmere", font, "56"}, {780, 1330}, "text"},
        {Common::WidgetTypeLoadingBar, {"gw_fill.png", "65"}, {540, 1120}, "loading bar 65%"},
        {Common::WidgetTypeSlider,
         {"gw_track.png", "gw_knob.png", "gw_knob.png", "gw_knob.png", "30"},
         {540, 960},
         "slider 30"},
        {Common::WidgetTypeTextField, {"type your name", font, "44"}, {540, 800}, "text field"},
    };
    for (const auto& row : rows)
    {
        // `order` holds the widget only for this pass of the loop, so the scene has to take it
        // before the pass ends. A row that yields no widget loses its caption too.
        Common::UIFactory::s_Order order = factory->produceUI(row.type, row.params, nullptr);
        if (!order.widget)
            continue;
        order.widget->setPosition(row.at);
        scene->addChild(order.widget.get());
        // Distance from the widget's middle to its caption: half the height, at least 40, plus 40.
        // A height of 110 gives 55 + 40 = 95; a height of 40 gives 40 + 40 = 80.
        const float below = std::max(order.widget->getContentSize().height / 2, 40.0f) + 40;
        caption(scene, row.label, row.at - Vec2(0, below), 32);
        // The check box is ticked so that the picture shows its tick; the cast passes over the
        // other widgets.
        if (auto* box = dynamic_cast<engine::ui::CheckBox*>(order.widget.get()))
            box->setSelected(true);
    }

    auto* rich = engine::ui::RichText::create();
    rich->pushBackElement("rich ", engine::Color3B{255, 200, 90}, font, 48);
    rich->pushBackElement("text ", engine::Color3B{120, 220, 140}, font, 48);
    rich->pushBackElement("runs", engine::Color3B{130, 180, 255}, font, 48);
    rich->setPosition(540, 620);
    scene->addChild(rich);

    KVZLoadingBar* bar = KVZLoadingBar::create("gw_track.png", "gw_fill.png", true);
    bar->setPosition(540, 440);
    // This bar takes a fraction, unlike the factory's bar above, which is described in percent:
    // 0.4 here is the 40% of the caption.
    bar->SetProcess(0.4f);
    scene->addChild(bar);
    caption(scene, "kit loading bar 40%", {540, 370}, 32);
    KVZSwitchButton* on = KVZSwitchButton::create("gw_on.png", "gw_off.png");
    on->setPosition(400, 230);
    scene->addChild(on);
    KVZSwitchButton* off = KVZSwitchButton::create("gw_on.png", "gw_off.png");
    off->setPosition(680, 230);
    // Only the second switch is changed; the first keeps the state it is created in, so the two
    // show both looks.
    off->ChangeState(false);
    scene->addChild(off);
    caption(scene, "switch: open / closed", {540, 140}, 32);

    // The scene is complete before it is shown, and the picture waits for a step and the settle
    // time.
    engine::Director::getInstance()->replaceScene(scene);
    harness.step();
    harness.runFor(kSettleSeconds);
    ctx.shoot("toolkit_widgets");
}

GALLERY_PAGE(toolkit_shadow)
{
    testsupport::EngineHarness& harness = *ctx.harness;
    testsupport::TempDir dir;
    const std::string card = writePanel(dir, "gs_card.png", 360, 560, Color4B{250, 200, 110, 255});
    engine::Scene* scene = backdrop(Color4B{28, 36, 52, 255});
    caption(scene, "Shadow program", {540, 1800}, 60);
    const struct
    {
        Vec2 at;
        int type; // 0: none
        float length;
        const char* label;
    } cards[] = {
        {{290, 1300}, 0, 0, "plain"},
        {{790, 1300}, Common::CVHShadow::Vertical, 120, "vertical, 120 px"},
        {{290, 600}, Common::CVHShadow::Horizontal, 90, "horizontal, 90 px"},
        {{790, 600}, Common::CVHShadow::Vertical, 400, "vertical, 400 px"},
    };
    // Owns the shadow objects to the end of the page, so they are still alive when the picture is
    // taken.
    std::vector<std::unique_ptr<Common::CVHShadow>> shadows;
    for (const auto& c : cards)
    {
        // The sprite sits inside a holder of its own size, and the shadow is set on the holder.
        engine::Node* holder = engine::Node::create();
        engine::Sprite* sprite = engine::Sprite::create(card);
        if (!sprite)
            continue;
        holder->setContentSize(sprite->getContentSize());
        holder->setAnchorPoint({0.5f, 0.5f});
        holder->setPosition(c.at);
        // Child positions count from the holder's lower left corner, so half its size centres the
        // sprite: (180, 280) for a 360 by 560 card.
        sprite->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
        holder->addChild(sprite);
        scene->addChild(holder);
        // The card reaches 280 below its middle, so 330 leaves a gap of 50 above the caption's
        // centre.
        caption(scene, c.label, c.at - Vec2(0, 330), 36);
        // The plain card is there for comparison and gets no shadow object. This needs both real
        // shadow types to differ from 0.
        if (c.type == 0)
            continue;
        auto shadow = std::make_unique<Common::CVHShadow>();
        if (shadow->setShadow(holder, static_cast<Common::CVHShadow::ShadowType>(c.type), c.length))
        {
            shadow->bindShadow();
            shadow->updateUniforms();
        }
        shadows.push_back(std::move(shadow));
    }
    engine::Director::getInstance()->replaceScene(scene);
    harness.step();
    // The first update ran while the scene was still being built; this one runs with the scene in
    // place and one frame stepped.
    for (auto& shadow : shadows)
        shadow->updateUniforms();
    harness.runFor(kSettleSeconds);
    ctx.shoot("toolkit_shadow");
}
