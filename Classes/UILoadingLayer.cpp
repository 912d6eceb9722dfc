/*
 * Draws a loading bar that trails the real progress and reports when it has caught up. The loader
 * sets m_completeProgress, update moves m_shownProgress towards it, and m_timerToComplete turns
 * true only after the shown value has reached 100. The content is built once in init, and its
 * choice of logo or native advertisement also decides where the bar goes.
 */
#include "UILoadingLayer.h"

#include "NativeAdBox.h"
#include "ScreenServices.h"

#include "Engine/action/Actions.h"
#include "Engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kBarPointsPerSecond = 60;
constexpr double kFull = 100;
// The shown value is a float, so full is tested within this margin instead of by equality.
constexpr double kFullTolerance = 0.0001;
constexpr float kLogRaise = 120;
constexpr float kBarBelowLogo = 80;
constexpr float kBarAboveBottomWithAd = 320;
constexpr float kIconBelowBar = 150;

// Loading screens built so far; 0 only for the one shown at launch.
int loadingScreensBuilt = 0;

engine::Sprite* loosePicture(const char* name)
{
    return Common::SpriteFactory::GetInstance()->CreateAuto(name);
}

} // namespace

bool UILoadingLayer::init()
{
    if (!engine::Layer::init())
        return false;
    m_completeProgress = 0;
    m_timerToComplete = false;
    buildContent();
    // Counted after buildContent, which must still read 0 to know the launch screen.
    ++loadingScreensBuilt;
    scheduleUpdate();
    return true;
}

bool UILoadingLayer::wantsNativeAd() const
{
    return ADCall::canPlayNativeAd() != 0 && CDataSave::getInstance()->showAds_native();
}

void UILoadingLayer::buildContent()
{
    // After the launch screen, a native box hides the banner if getNativeWithBanner gives 0;
    // otherwise the banner is shown when showAds_banner allows it. If neither case holds, the
    // banner is left as it was.
    bool native = wantsNativeAd();
    if (loadingScreensBuilt == 0)
    {
        // The launch screen shows the logo, never an advertisement.
        native = false;
        ADCall::hideBanner();
    }
    else if (native && ADCall::getNativeWithBanner() == 0)
        ADCall::hideBanner();
    else if (CDataSave::getInstance()->showAds_banner())
        ADCall::showBanner();

    if (auto* background = loosePicture("single/game_map_bg.png"))
    {
        background->setPosition(VisibleRect::center());
        addChild(background, 0);
    }
    addBar(native ? placeNativeAd() : placeLogo());
}

engine::Vec2 UILoadingLayer::placeNativeAd()
{
    requestNativeAd(this, nativeAdCorner(0));
    return VisibleRect::bottom() + engine::Vec2(0, kBarAboveBottomWithAd);
}

// Returns the place for the bar, under the logo. With a logo 200 high, the bar lies 100 + 80 = 180
// below the logo's centre, which is 60 below the screen centre. Without the picture the bar takes
// the logo's own place.
engine::Vec2 UILoadingLayer::placeLogo()
{
    const engine::Vec2 at = VisibleRect::center() + engine::Vec2(0, kLogRaise);
    auto* logo = loosePicture("single/game_home_logo.png");
    if (!logo)
        return at;
    logo->setPosition(at);
    addChild(logo, 0);
    return at - engine::Vec2(0, logo->getContentSize().height / 2 + kBarBelowLogo);
}

void UILoadingLayer::addBar(engine::Vec2 at)
{
    // The fill is a child of the back picture, so without that picture m_bar stays null; update
    // then still counts progress and reports completion.
    if (auto* back = loosePicture("single/game_loading_icon_progressbar_1.png"))
    {
        back->setPosition(at);
        addChild(back, 0);
        if (auto* fill = loosePicture("single/game_loading_icon_progressbar.png"))
        {
            m_bar = engine::ProgressTimer::create(fill);
            m_bar->setType(engine::ProgressType::Bar);
            // The midpoint on the left edge and a change rate along x alone make the bar grow from
            // left to right.
            m_bar->setMidpoint({0, 0.5f});
            m_bar->setBarChangeRate({1, 0});
            m_bar->setPercentage(0);
            m_bar->setPosition({back->getContentSize().width / 2, back->getContentSize().height / 2});
            back->addChild(m_bar);
        }
    }
    if (auto* iconPicture = loosePicture("single/game_loading_icon_loading.png"))
    {
        // The loose picture only supplies its frame; the node put on screen is the elastic sprite
        // made from it.
        auto* icon = ElasticSprite::createWithSpriteFrame(iconPicture->getFrame());
        if (icon)
        {
            icon->setPosition(at - engine::Vec2(0, kIconBelowBar));
            addChild(icon, 0);
        }
    }
}

void UILoadingLayer::onEnter()
{
    engine::Layer::onEnter();
}

void UILoadingLayer::onExit()
{
    ADCall::hideNativeAd();
    engine::Layer::onExit();
}

void UILoadingLayer::update(float dt)
{
    // Once full, the later frames stop here, so the completion marker below is added only once.
    if (std::fabs(double(m_shownProgress) - kFull) <= kFullTolerance)
        return;
    // At dt = 0.05 the bar may gain 3 points: from 50 it goes to 53, or to 51 if only 51 is
    // loaded. A lowered target leaves it where it is.
    if (m_shownProgress < m_completeProgress)
        m_shownProgress = std::min(m_shownProgress + dt * kBarPointsPerSecond, m_completeProgress);
    if (m_bar)
        m_bar->setPercentage(m_shownProgress);
    if (std::fabs(double(m_shownProgress) - kFull) < kFullTolerance)
    {
        // Completion is seen one frame later, so the full bar is drawn at least once.
        auto* marker = engine::Sprite::create();
        marker->runAction(engine::Call::create([this] { m_timerToComplete = true; }));
        addChild(marker);
    }
}
