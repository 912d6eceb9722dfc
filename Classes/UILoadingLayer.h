// The loading screen: background, logo or native advertisement box, and a bar that moves smoothly
// towards the share already loaded, at most 60 points a second, so that a loading screen lasts at
// least 1.7 s however fast the sheets arrive.
#pragma once

#include "Engine/scene/Scene.h"

namespace engine
{
class ProgressTimer;
}

class UILoadingLayer : public engine::Layer
{
public:
    static UILoadingLayer* create() { return engine::create<UILoadingLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    virtual float getCompleteProgress() const { return m_completeProgress; }
    virtual void setCompleteProgress(float percent) { m_completeProgress = percent; }
    virtual bool getTimerToComplete() const { return m_timerToComplete; }
    virtual void setTimerToComplete(bool done) { m_timerToComplete = done; }

    float getShownProgress() const { return m_shownProgress; }

private:
    void buildContent();
    bool wantsNativeAd() const;
    engine::Vec2 placeNativeAd();
    engine::Vec2 placeLogo();
    void addBar(engine::Vec2 at);

    float m_completeProgress = 0;
    bool m_timerToComplete = false;
    float m_shownProgress = 0;
    engine::ProgressTimer* m_bar = nullptr;
};
