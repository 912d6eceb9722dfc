#include "DevelopmentKit/Widget/KVZButton.h"

#include "Common/Bridge/QJStatistics.h"
#include "Common/Log/Logger.h"
#include "DevelopmentKit/Sound/VoiceControl.h"
#include "DevelopmentKit/Sprite-Layer/Breathing.h"
#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/input/Touch.h"
#include "Engine/scene/Director.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kInitialPhase = 11.0f;
// The breathing depth is the same number of units whatever the picture's size.
constexpr float kAmplitudeReferenceSize = 330.0f;
constexpr float kTouchAnimationSeconds = 0.5f;
constexpr float kTouchAnimationPeriod = 0.2f;
constexpr float kTouchQuietSeconds = 0.3f;
constexpr float kAppearSeconds = 0.8f;
constexpr float kAppearPeriod = 0.5f;
constexpr float kUnzoomedPictureScale = 1.1f;
const char* const kImageExtensions[] = {".png", ".webp", ".pvr", ".jpg", ".jpeg"};

} // namespace

bool KVZButton::m_bTouchedFalg = false;

engine::Sprite* KVZSprite::create(const std::string& file)
{
    return engine::Sprite::create(file);
}

engine::Sprite* KVZSprite::createWithSpriteFrameName(const std::string& name)
{
    return engine::Sprite::createFromFrame(name);
}

KVZButton* KVZButton::create(std::string normal, std::string pressed, std::string hover, bool useSpriteFrames)
{
    KVZButton* button = engine::create<KVZButton>();
    if (!button)
        return nullptr;
    button->m_bUseSpriteFrames = useSpriteFrames;
    button->SetNormalButton(normal);
    button->SetPressedButton(pressed);
    button->SetHoverButton(hover);
    button->setAnchorPoint({0.5f, 0.5f});
    return button;
}

KVZButton::~KVZButton()
{
    releaseTouchFlag();
}

bool KVZButton::init()
{
    m_phase = kInitialPhase;
    if (!Node::init())
        return false;
    m_touchListener = engine::TouchListener::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onBegan = [this](engine::Touch* touch) { return OnTouchBegan(touch); };
    m_touchListener->onMoved = [this](engine::Touch* touch) { OnTouchMove(touch); };
    m_touchListener->onEnded = [this](engine::Touch* touch) { OnTouchEnd(touch); };
    m_touchListener->onCancelled = [this](engine::Touch* touch) { OnTouchCancel(touch); };
    engine::Director::getInstance()->getEventDispatcher().addListener(m_touchListener, this);
    scheduleUpdate();
    setCascadeColorEnabled(true);
    return true;
}

engine::Sprite* KVZButton::makePicture(const std::string& name) const
{
    engine::Sprite* picture =
        m_bUseSpriteFrames ? KVZSprite::createWithSpriteFrameName(name) : KVZSprite::create(name);
    if (!picture)
        Common::Logger::log_error("KVZButton : no picture %s", name.c_str());
    return picture;
}

void KVZButton::SetNormalButton(const std::string& name)
{
    engine::Sprite* picture = makePicture(name);
    if (!picture)
        return;
    m_normal = picture;
    const engine::Size size = picture->getContentSize();
    setContentSize(size);
    picture->setAnchorPoint({0.5f, 0.5f});
    addChild(picture);
    picture->setNormalizedPosition({0.5f, 0.5f});
    const float larger = std::max(size.width, size.height);
    if (larger > 0)
        m_bounceAmplitude = m_bounceAmplitude * kAmplitudeReferenceSize / larger;
}

void KVZButton::addExtraPicture(engine::Sprite*& slot, const std::string& name)
{
    if (name.empty())
        return;
    engine::Sprite* picture = makePicture(name);
    if (!picture)
        return;
    slot = picture;
    const engine::Size size = picture->getContentSize();
    picture->setPosition(size.width / 2, size.height / 2);
    picture->setAnchorPoint({0.5f, 0.5f});
    addChild(picture);
}

void KVZButton::SetPressedButton(const std::string& name)
{
    addExtraPicture(m_pressed, name);
}
void KVZButton::SetHoverButton(const std::string& name)
{
    addExtraPicture(m_hover, name);
}

void KVZButton::changeNormalButtonFrame(const std::string& name)
{
    if (m_normal && !m_normal->setFrame(name))
        Common::Logger::log_error("KVZButton : no picture %s", name.c_str());
}

void KVZButton::setSwallow(bool swallow)
{
    if (m_touchListener)
        m_touchListener->setSwallowTouches(swallow);
}

void KVZButton::setScale(float scale)
{
    m_restScaleX = m_restScaleY = m_baseScaleX = m_baseScaleY = scale;
    Node::setScale(scale);
}

void KVZButton::setTBtnScaleX(float scale)
{
    m_restScaleX = m_baseScaleX = scale;
    Node::setScaleX(scale);
}

void KVZButton::setTBtnScaleY(float scale)
{
    m_restScaleY = m_baseScaleY = scale;
    Node::setScaleY(scale);
}

void KVZButton::setBounceFrequency(float frequency)
{
    if (frequency != m_bounceFrequency)
        m_bounceFrequency = frequency;
}

void KVZButton::setBounceAmplitude(float amplitude)
{
    if (amplitude != m_bounceAmplitude)
        m_bounceAmplitude = amplitude;
}

void KVZButton::setOpacity(uint8_t opacity)
{
    for (engine::Sprite* picture : {m_normal, m_hover, m_pressed})
        if (picture)
            picture->setOpacity(opacity);
}

void KVZButton::appearDelayAnimate(float delay)
{
    setVisible(false);
    m_bBounceEnabled = false;
    auto* appear = engine::Sequence::create({
        engine::Delay::create(delay),
        engine::Call::create(
            [this]
            {
                setVisible(true);
                Node::setScale(0);
            }),
        engine::Eased::create(engine::ScaleTo::create(kAppearSeconds, m_restScaleX, m_restScaleY),
                              engine::Easing::ElasticOut, kAppearPeriod),
        engine::Call::create([this] { m_bBounceEnabled = true; }),
    });
    runAction(appear);
}

void KVZButton::SimulateTouchEvent(TouchEventType type)
{
    if (m_listener)
        m_listener(this, type);
}

std::string KVZButton::getButtonFullName(const engine::Node* node)
{
    std::string path = node->getName();
    std::string last = node->getName();
    for (const engine::Node* ancestor = node->getParent(); ancestor; ancestor = ancestor->getParent())
    {
        const std::string& name = ancestor->getName();
        if (name.empty() || name == last)
            continue;
        path = name + "/" + path;
        last = name;
    }
    return path;
}

std::string KVZButton::cutPostfix(const std::string& name)
{
    for (const char* extension : kImageExtensions)
    {
        const size_t at = name.find(extension);
        if (at != std::string::npos)
            return name.substr(0, at);
    }
    return name;
}

bool KVZButton::buttonContainTouchPoint(engine::Vec2 world) const
{
    const engine::Vec2 point = getParent() ? getParent()->convertToNodeSpace(world) : world;
    const float width = getContentSize().width * m_restScaleX;
    const float height = getContentSize().height * m_restScaleY;
    const engine::Rect area(getPositionX() - width / 2, getPositionY() - height / 2, width, height);
    return area.contains(point);
}

void KVZButton::takeTouchFlag()
{
    m_bTouchedFalg = true;
    m_bHoldsTouch = true;
}

void KVZButton::releaseTouchFlag()
{
    if (!m_bHoldsTouch)
        return;
    m_bTouchedFalg = false;
    m_bHoldsTouch = false;
}

bool KVZButton::OnTouchBegan(engine::Touch* touch)
{
    if (m_bTouchedFalg)
        return false;
    takeTouchFlag();
    bool shown = m_bEnabled && isVisible();
    for (const engine::Node* ancestor = getParent(); ancestor && shown; ancestor = ancestor->getParent())
        shown = ancestor->isVisible();
    if (!shown || !buttonContainTouchPoint(touch->getLocation()))
    {
        releaseTouchFlag();
        return false;
    }
    if (m_bAutoScale)
    {
        if (m_bZoomFeedback)
            runTouchAnimate(false);
        else if (m_normal)
            m_normal->setScale(kUnzoomedPictureScale);
    }
    VoiceControl::shared()->playEffect(Sound::Button);
    BeginEvent();
    return true;
}

void KVZButton::OnTouchMove(engine::Touch* touch)
{
    if (!m_bEnabled)
        return;
    if (isVisible() && m_bAutoScale && m_bZoomFeedback)
    {
        const bool inside = buttonContainTouchPoint(touch->getLocation());
        if (inside && !m_bPressedLook)
            runTouchAnimate(false);
        else if (!inside && m_bPressedLook)
            runTouchAnimate(true);
    }
    MoveEvent();
}

void KVZButton::OnTouchEnd(engine::Touch* touch)
{
    releaseTouchFlag();
    if (!m_bEnabled)
        return;
    if (m_bAutoScale)
    {
        if (!m_bZoomFeedback && m_normal)
            m_normal->setScale(1.0f);
        else if (m_bZoomFeedback && m_bPressedLook)
            runTouchAnimate(true);
    }
    if (buttonContainTouchPoint(touch->getLocation()))
        ReleaseUpEvent();
}

void KVZButton::OnTouchCancel(engine::Touch*)
{
    releaseTouchFlag();
    CancelUpEvent();
}

void KVZButton::BeginEvent()
{
    SimulateTouchEvent(Began);
}
void KVZButton::MoveEvent()
{
    SimulateTouchEvent(Moved);
}
void KVZButton::CancelUpEvent()
{
    SimulateTouchEvent(Cancelled);
}

void KVZButton::ReleaseUpEvent()
{
    if (!m_listener)
        return;
    if (m_bReportClick)
        QJStatistics::ButtonClick(cutPostfix(getButtonFullName(this)));
    m_listener(this, Released);
}

void KVZButton::runTouchAnimate(bool release)
{
    float targetX = m_restScaleX;
    float targetY = m_restScaleY;
    if (!release)
    {
        targetX *= m_zoomScale;
        targetY *= m_zoomScale;
    }
    m_bPressedLook = !release;
    setColor(release ? engine::Color3B::White : engine::Color3B::Grey);
    auto* animation = engine::Spawn::create({
        engine::Eased::create(engine::ScaleTo::create(kTouchAnimationSeconds, targetX, targetY),
                              engine::Easing::ElasticOut, kTouchAnimationPeriod),
        engine::Sequence::create({
            engine::Delay::create(kTouchQuietSeconds),
            engine::Call::create(
                [this]
                {
                    m_bTouchAnimating = false;
                    m_phase = kInitialPhase;
                }),
        }),
    });
    animation->setTag(kTouchAnimationTag);
    stopActionByTag(kTouchAnimationTag);
    runAction(animation);
    m_bTouchAnimating = true;
    m_baseScaleX = targetX;
    m_baseScaleY = targetY;
}

void KVZButton::update(float dt)
{
    if (!m_bBounceEnabled || m_bTouchAnimating)
        return;
    Node::setScaleX((std::sin(m_phase) + 1) * m_bounceAmplitude + m_baseScaleX);
    Node::setScaleY((std::cos(m_phase) + 1) * m_bounceAmplitude + m_baseScaleY);
    m_phase = breathing::advance(m_phase, m_bounceFrequency, dt);
}

void KVZButton::onEnter()
{
    Node::onEnter();
}

// A button that leaves the screen while it holds the touch would otherwise keep every button
// in the program refusing touches.
void KVZButton::onExit()
{
    releaseTouchFlag();
    Node::onExit();
}
