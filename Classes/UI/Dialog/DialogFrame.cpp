#include "UI/Dialog/DialogFrame.h"

#include "ButtonRelease.h"
#include "NativeAdBox.h"

#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/render/Label.h"
#include "Engine/scene/Director.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr float kFullScreenAfterEntry = 0.3f;
constexpr float kPopInSeconds = 0.25f;
constexpr float kPopInStep = 0.2f;
constexpr float kAfterLastButton = 0.3f;
constexpr int kFallbackMission = 1;
// Mission types without an icon name of their own. Type 8 collects piece type 9, which the board
// draws as the collectible of type 7; type 11 is chocolate.
constexpr struct
{
    int type;
    const char* icon;
} kUnnamedMissionIcons[] = {{8, "target_icon_cake.png"}, {11, "target_icon_chocolate.png"}};
constexpr const char* kAnyMissionIcon = "target_icon_mission.png";
constexpr float kMissionStep = 1.5f; // icon widths from one mission icon to the next
} // namespace

engine::Sprite* frameSprite(const std::string& name)
{
    engine::Sprite* sprite = engine::Sprite::createFromFrame(name);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Label* fontLabel(const std::string& font, const std::string& text, engine::TextAlign align)
{
    if (engine::Label* label = engine::Label::createWithBitmapFont(font, text, align))
        return label;
    engine::Label* standIn = engine::create<engine::Label>();
    standIn->setAlignment(align);
    standIn->setString(text);
    return standIn;
}

engine::Sprite* missionIconSprite(int type)
{
    // The table is searched just for a type with an empty file name. A type whose named frame is
    // missing gets the empty sprite from frameSprite(), not the goal badge.
    const std::string name = ZollyMatchCommon::getMissionIconFileName(type);
    if (!name.empty())
        return frameSprite(name);
    const auto* unnamed = std::find_if(std::begin(kUnnamedMissionIcons), std::end(kUnnamedMissionIcons),
                                       [type](const auto& entry) { return entry.type == type; });
    return frameSprite(unnamed != std::end(kUnnamedMissionIcons) ? unnamed->icon : kAnyMissionIcon);
}

// Starts half the row's span left of the centre. With an area 300 wide and an icon 40 wide the
// step is 60, so three icons start at 150 - 60 = 90 and stand at 90, 150 and 210. A count of zero
// gives an empty list; the cast to float comes before the subtraction because an unsigned 0 - 1
// would wrap.
std::vector<float> missionRowXs(float areaWidth, size_t count)
{
    const float step = missionIconSprite(kFallbackMission)->getContentSize().width * kMissionStep;
    std::vector<float> xs;
    float x = areaWidth * 0.5f - (static_cast<float>(count) - 1) * step * 0.5f;
    for (size_t i = 0; i < count; ++i, x += step)
        xs.push_back(x);
    return xs;
}

void runAfter(engine::Node* node, float seconds, std::function<void()> function)
{
    node->runAction(engine::Sequence::create(
        {engine::Delay::create(seconds), engine::Call::create(std::move(function))}));
}

bool DialogFrame::initDialog(const Values& values)
{
    if (!StatisticsLayer::init())
        return false;
    // Stored before initUI(), because the layout pass and the slides read them. The copy holds
    // name and layoutGroup as bare pointers, so the layout group's text must outlive the dialog;
    // string literals do.
    m_values = values;
    setName(values.name);
    ZollyMatchCommon::addTouchSwallow(this);
    initUI();
    intoAnimate();
    return true;
}

void DialogFrame::onEnter()
{
    StatisticsLayer::onEnter();
    LayerOrderCtrl::getInstance()->push(this);
}

void DialogFrame::onExit()
{
    StatisticsLayer::onExit();
    // Tied to leaving the scene and not to a close button, so a dialog that is removed in some
    // other way also leaves the stack.
    LayerOrderCtrl::getInstance()->remove(this);
}

void DialogFrame::handleBackPress()
{
    if (!isMoving())
        onClose();
}

bool DialogFrame::isMoving() const
{
    return hasTouchGuard(this);
}

void DialogFrame::addDimBackdrop(uint8_t alpha)
{
    addChild(engine::ColorLayer::create({0, 0, 0, alpha}), 0);
}

void DialogFrame::addPictureBackdrop()
{
    if (auto* picture = Common::SpriteFactory::GetInstance()->CreateAuto("single/game_map_bg.png"))
    {
        picture->setPosition(VisibleRect::center());
        addChild(picture, 0);
    }
}

engine::Sprite* DialogFrame::addPanel(const char* picture, engine::Vec2 at)
{
    m_panel = Common::SpriteFactory::GetInstance()->CreateAuto(picture);
    // m_panel must not stay null here: the slides and the default intoAnimate() use it without a
    // check.
    if (!m_panel)
        m_panel = engine::Sprite::create();
    m_panel->setPosition(at);
    addChild(m_panel, 0);
    return m_panel;
}

KVZButton* DialogFrame::addButton(engine::Node* parent, const char* frame, const char* nodeName,
                                  std::function<void()> handler, int z)
{
    KVZButton* button = placeButton(parent, frame, nodeName, z);
    onRelease(button, std::move(handler));
    return button;
}

KVZButton* DialogFrame::placeButton(engine::Node* parent, const char* frame, const char* nodeName, int z)
{
    KVZButton* button = frameButton(frame);
    // A null name leaves the button unnamed, as the close buttons in the corner of the win and
    // lose boxes are.
    if (nodeName)
        button->setName(nodeName);
    parent->addChild(button, z);
    return button;
}

void DialogFrame::mark(engine::Node* node, const char* layoutName)
{
    CUIEdit::markEditableNode(node, layoutName, false);
}

void DialogFrame::applyLayout()
{
    CUIEdit::updateEditableUI(m_values.layoutGroup, this);
}

engine::Vec2 DialogFrame::topEdge() const
{
    return aboveTopEdge(m_panel, m_values.exitHeightFactor);
}

void DialogFrame::intoAnimate()
{
    // The panel's position is read as the destination before slidePanelIn() moves the panel to its
    // start point, so initUI() has to have created the panel and applied the layout by now.
    slideIn(m_panel->getPosition());
}

void slidePanelIn(engine::Node* dialog, engine::Node* panel, engine::Vec2 destination, float seconds,
                  bool fromBelow)
{
    // Half the height puts a centre-anchored panel just out of sight: one 300 high starts 150
    // beyond the edge.
    const float half = panel->getContentSize().height * 0.5f;
    panel->setPosition(fromBelow ? VisibleRect::bottom() - engine::Vec2(0, half)
                                 : VisibleRect::top() + engine::Vec2(0, half));
    panel->runAction(engine::Sequence::create({
        engine::Eased::create(engine::MoveTo::create(seconds, destination), engine::Easing::BackOut),
        engine::Call::create([dialog] { liftTouchGuard(dialog); }),
    }));
    // Raised in the same call that starts the move; the last step of the sequence above lifts it
    // when the panel arrives.
    raiseTouchGuard(dialog);
    VoiceControl::shared()->playEffect(Sound::Frame);
}

void slidePanelOut(engine::Node* dialog, engine::Node* panel, engine::Vec2 exitPoint, float seconds,
                   engine::TimedAction* then)
{
    panel->runAction(engine::Sequence::create({
        engine::Eased::create(engine::MoveTo::create(seconds, exitPoint), engine::Easing::BackIn),
        then,
    }));
    // Nothing in this sequence lifts the guard again, so a second tap or a back press cannot start
    // another exit before `then` has run.
    raiseTouchGuard(dialog);
}

engine::Vec2 aboveTopEdge(const engine::Node* panel, float heightFactor)
{
    // A null panel counts as height 0 and gives the top edge itself. A panel 400 high with the
    // default factor 0.5 gives a point 200 above it.
    const float height = panel ? panel->getContentSize().height : 0;
    return VisibleRect::top() + engine::Vec2(0, height * heightFactor);
}

void DialogFrame::slideIn(engine::Vec2 destination, bool fromBelow)
{
    slidePanelIn(this, m_panel, destination, m_values.entrySeconds, fromBelow);
}

void DialogFrame::outAnimate(engine::TimedAction* then)
{
    slidePanelOut(this, m_panel, topEdge(), m_values.exitSeconds, then);
}

void DialogFrame::closeBySliding()
{
    outAnimate(engine::Call::create([this] { removeFromParent(); }));
}

void DialogFrame::popInButtons(const std::vector<KVZButton*>& buttons, float firstDelay,
                               std::function<void()> then)
{
    float wait = firstDelay;
    for (KVZButton* button : buttons)
    {
        button->setScale(0);
        // Bounce stays off while the button grows; the last step turns it back on and sets the
        // scale to exactly 1.
        button->setBounceEnable(false);
        button->runAction(engine::Sequence::create({
            engine::Delay::create(wait),
            engine::ScaleTo::create(kPopInSeconds, 1.0f),
            engine::Call::create(
                [button]
                {
                    button->setBounceEnable(true);
                    button->setScale(1.0f);
                }),
        }));
        wait += kPopInStep;
    }
    // After the loop, wait lies one step past the last start, so that step is taken back and the
    // growing time added. Three buttons from 0.9 start at 0.9, 1.1 and 1.3; the last is full at
    // 1.3 + 0.25 = 1.55 and `then` runs at 1.85. With no buttons it runs at firstDelay + 0.3.
    const float last = buttons.empty() ? firstDelay : wait - kPopInStep + kPopInSeconds;
    runAfter(this, last + kAfterLastButton, std::move(then));
}

void DialogFrame::computeAdFlags(bool fullScreenGate)
{
    m_fullScreenAd = fullScreenGate;
    // A native ad needs one to be available and the saved setting to allow it. When a full-screen
    // ad is due as well, getNativeWithNgs() must also permit the pair; without one it is not
    // asked.
    m_nativeAd = ADCall::canPlayNativeAd() != 0 && (!m_fullScreenAd || ADCall::getNativeWithNgs() != 0) &&
                 CDataSave::getInstance()->showAds_native();
    // The banner gives way just when a native ad will show and the two may not share the screen.
    if (m_nativeAd && ADCall::getNativeWithBanner() == 0)
        ADCall::hideBanner();
}

void DialogFrame::requestFullScreenOnOpen(const char* placement) const
{
    if (m_fullScreenAd)
        ADCall::showFullScreenADDirectly(0, placement);
}

void DialogFrame::requestNativeBox(float drop) const
{
    if (m_nativeAd)
        requestNativeAd(this, nativeAdCorner(drop));
}

void DialogFrame::requestFullScreenAfterEntry(const char* placement, float delay)
{
    if (!m_fullScreenAd)
        return;
    // Copied into a string that the action owns, so the caller's pointer need not last until the
    // delay ends. A delay of 0.4 makes the request at 0.7 s.
    std::string name = placement;
    runAfter(this, delay + kFullScreenAfterEntry, [name] { ADCall::showFullScreenADDirectly(1, name); });
}

void DialogFrame::hideNativeOnExit() const
{
    if (m_nativeAd)
        ADCall::hideNativeAd();
}
