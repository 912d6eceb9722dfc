/*
 * Builds a panel holding a page view with one picture per page and a row of dots, then lets the
 * page view drive a marker over those dots. Nodes are created and marked first, applyLayout() runs
 * next, and the marker is placed last because it copies a dot's position. From then on each page
 * view event ends in pageViewEvent(), which reads the current page and ignores the event's kind.
 */
#include "UI/Dialog/LayerHelp.h"

#include "ButtonRelease.h"

#include "Engine/input/EventListener.h"
#include "Engine/widget/PageView.h"

#include <algorithm>
#include <string>

namespace
{
constexpr float kMoveSeconds = 0.3f;
constexpr uint8_t kBackdropAlpha = 150;
constexpr engine::Size kPageSize{814, 679};
constexpr float kTurnThreshold = 50;
constexpr int kPageViewZOrder = 5;
// Must not exceed the size of m_dots in the header, which is 3, since the loops and the clamp
// below index that array by it.
constexpr int kPages = 3;
} // namespace

bool LayerHelp::init()
{
    return initDialog({"LayerHelp", "help", kMoveSeconds, kMoveSeconds});
}

void LayerHelp::initUI()
{
    const engine::Size visible = VisibleRect::getVisibleSize();
    addDimBackdrop(kBackdropAlpha);
    engine::Sprite* panel = addPanel("single/game_share_box_large.png", VisibleRect::center());

    engine::Sprite* headline = frameSprite("game_help_icon_headline.png");
    panel->addChild(headline, 0);
    mark(headline, "settingTitle");

    m_btnClose = frameButton("game_share_button_x.png");
    m_btnClose->setName("close_btn");
    m_btnClose->setPosition({visible.width * 0.85f, visible.height * 0.75f});
    m_btnClose->AddTouchEventListener(memberListener(this, &LayerHelp::onClickClose));
    panel->addChild(m_btnClose, 0);
    mark(m_btnClose, "settingClose");

    for (int i = 0; i < kPages; ++i)
    {
        m_dots[i] = frameSprite("game_help_dot_d.png");
        panel->addChild(m_dots[i], 0);
        // Marks count from 1 while the array counts from 0: m_dots[0] is marked "hole1" and
        // m_dots[2] "hole3".
        mark(m_dots[i], ("hole" + std::to_string(i + 1)).c_str());
    }

    m_pageView = engine::PageView::create();
    m_pageView->setContentSize(kPageSize);
    m_pageView->setTurnThreshold(kTurnThreshold);
    panel->addChild(m_pageView, kPageViewZOrder);
    mark(m_pageView, "pageView");
    for (int i = 0; i < kPages; ++i)
    {
        auto* page = engine::Node::create();
        page->setContentSize(kPageSize);
        engine::Sprite* picture = frameSprite("game_help_nr_" + std::to_string(i + 1) + ".png");
        // The middle of the page: 814 and 679 halved give (407, 339.5).
        picture->setPosition({kPageSize.width * 0.5f, kPageSize.height * 0.5f});
        page->addChild(picture);
        m_pageView->addPage(page);
    }
    m_pageView->setEventListener([this](engine::PageView* sender, engine::PageViewEvent type)
                                 { pageViewEvent(sender, static_cast<int>(type)); });

    applyLayout();
    m_currentMarker = frameSprite("game_help_dot.png");
    m_currentMarker->setPosition(m_dots[0]->getPosition());
    panel->addChild(m_currentMarker, 0);
}

void LayerHelp::onClickClose(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type == KVZButton::Released)
        closeBySliding();
}

void LayerHelp::pageViewEvent(engine::Node* /*sender*/, int /*type*/)
{
    // Clamped to the last dot: an index of 1 stays 1, while 3 or more becomes 2, so m_dots is not
    // read past its end.
    const size_t page = std::min<size_t>(m_pageView->getCurrentPageIndex(), kPages - 1);
    m_currentMarker->setPosition(m_dots[page]->getPosition());
}
