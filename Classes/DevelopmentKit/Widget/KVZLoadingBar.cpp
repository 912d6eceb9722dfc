/*
 * Shows progress by cutting the bar picture's frame to a part of its width instead of scaling the
 * sprite. InitWithParams() adds the background first and the bar above it, and records the full
 * frame, from which SetProcess() computes each later cut.
 */
#include "DevelopmentKit/Widget/KVZLoadingBar.h"

namespace
{

engine::Sprite* picture(const std::string& name, bool useSpriteFrames)
{
    return useSpriteFrames ? KVZSprite::createWithSpriteFrameName(name) : KVZSprite::create(name);
}

} // namespace

KVZLoadingBar* KVZLoadingBar::create(const std::string& background, const std::string& bar,
                                     bool useSpriteFrames)
{
    KVZLoadingBar* loadingBar = engine::create<KVZLoadingBar>();
    if (loadingBar)
        loadingBar->InitWithParams(background, bar, useSpriteFrames);
    return loadingBar;
}

bool KVZLoadingBar::InitWithParams(const std::string& background, const std::string& bar,
                                   bool useSpriteFrames)
{
    // An empty name or a picture that cannot be made leaves the pointer null, and the widget goes
    // on without that part.
    if (!background.empty() && (m_background = picture(background, useSpriteFrames)))
    {
        setContentSize(m_background->getContentSize());
        m_background->setAnchorPoint({0, 0});
        addChild(m_background);
    }
    if (!bar.empty() && (m_bar = picture(bar, useSpriteFrames)))
    {
        m_bar->setAnchorPoint({0, 0});
        addChild(m_bar);
        m_fullWidth = m_bar->getContentSize().width;
        if (m_bar->getFrame())
            m_fullRect = m_bar->getFrame()->getPixelRect();
    }
    setAnchorPoint({0.5f, 0.5f});
    SetProcess(1.0f);
    return true;
}

void KVZLoadingBar::SetProcess(float progress)
{
    // Without a bar picture there is nothing to cut.
    if (!m_bar || !m_bar->getFrame())
        return;
    // Written so that NaN also becomes 0. The upper end is not limited here, so callers keep
    // progress at or below 1.
    const float p = progress > 0 ? progress : 0;
    engine::SpriteFrame* frame = m_bar->getFrame();
    // Starting from the current frame instead would compound the cuts: 0.5 set twice would leave a
    // quarter.
    engine::Rect cut = m_fullRect;
    cut.size.width = m_fullRect.size.width * p;
    // A bar 200 pixels and 100 units wide gives 2, which turns the height in units back into
    // pixels.
    const float pixelsPerUnit = m_fullWidth > 0 ? m_fullRect.size.width / m_fullWidth : 1;
    const float unitsHigh = m_bar->getContentSize().height;
    m_bar->setFrame(engine::SpriteFrame::create(frame->getTexture(), cut, engine::Vec2(),
                                                engine::Size(cut.size.width, unitsHigh * pixelsPerUnit)));
}
