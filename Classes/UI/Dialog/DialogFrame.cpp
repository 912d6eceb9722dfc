#include "UI/Dialog/DialogFrame.h"

#include "ButtonRelease.h"
#include "NativeAdBox.h"

#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/scene/Director.h"

namespace
{
constexpr int kGuardZOrder = 9999;
constexpr int kEntrySound = 2;
constexpr float kFullScreenAfterEntry = 0.3f;
const char* const kGuardName = "swallowTouchLayer";
} // namespace

void runAfter(engine::Node* node, float seconds, std::function<void()> function)
{
    node->runAction(engine::Sequence::create({engine::Delay::create(seconds), engine::Call::create(std::move(function))}));
}

bool DialogFrame::initDialog(const Values& values)
{
    if (!StatisticsLayer::init())
        return false;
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
    LayerOrderCtrl::getInstance()->remove(this);
}

void DialogFrame::handleBackPress()
{
    if (!isMoving())
        onClose();
}

bool DialogFrame::isMoving() const
{
    return getChildByName(kGuardName) != nullptr;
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
    if (!m_panel)
        m_panel = engine::Sprite::create();
    m_panel->setPosition(at);
    addChild(m_panel, 0);
    return m_panel;
}

KVZButton* DialogFrame::addButton(engine::Node* parent, const char* frame, const char* nodeName, std::function<void()> handler, int z)
{
    KVZButton* button = frameButton(frame);
    if (nodeName)
        button->setName(nodeName);
    onRelease(button, std::move(handler));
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
    const float height = m_panel ? m_panel->getContentSize().height : 0;
    return VisibleRect::top() + engine::Vec2(0, height * m_values.exitHeightFactor);
}

void DialogFrame::intoAnimate()
{
    slideIn(m_panel->getPosition());
}

void DialogFrame::slideIn(engine::Vec2 destination, bool fromBelow)
{
    const float half = m_panel->getContentSize().height * 0.5f;
    m_panel->setPosition(fromBelow ? VisibleRect::bottom() - engine::Vec2(0, half) : VisibleRect::top() + engine::Vec2(0, half));
    m_panel->runAction(engine::Sequence::create({
        engine::Eased::create(engine::MoveTo::create(m_values.entrySeconds, destination), engine::Easing::BackOut),
        engine::Call::create([this] { removeChildByName(kGuardName); }),
    }));
    addChild(SwallowTouchLayer::create({0, 0}), kGuardZOrder, kGuardName);
    VoiceControl::shared()->playEffect(kEntrySound);
}

void DialogFrame::outAnimate(engine::TimedAction* then)
{
    m_panel->runAction(engine::Sequence::create({
        engine::Eased::create(engine::MoveTo::create(m_values.exitSeconds, topEdge()), engine::Easing::BackIn),
        then,
    }));
    addChild(SwallowTouchLayer::create({0, 0}), kGuardZOrder, kGuardName);
}

void DialogFrame::closeBySliding()
{
    outAnimate(engine::Call::create([this] { removeFromParent(); }));
}

void DialogFrame::computeAdFlags(bool fullScreenGate)
{
    m_fullScreenAd = fullScreenGate;
    m_nativeAd = ADCall::canPlayNativeAd() != 0 && (!m_fullScreenAd || ADCall::getNativeWithNgs() != 0) &&
                 CDataSave::getInstance()->showAds_native();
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
    std::string name = placement;
    runAfter(this, delay + kFullScreenAfterEntry, [name] { ADCall::showFullScreenADDirectly(1, name); });
}

void DialogFrame::hideNativeOnExit() const
{
    if (m_nativeAd)
        ADCall::hideNativeAd();
}
