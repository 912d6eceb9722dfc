// The help dialog: three pages of rules leafed through by swiping, with a dot marking the page.
#pragma once

#include "UI/Dialog/DialogFrame.h"

namespace engine
{
class PageView;
}

class LayerHelp : public DialogFrame
{
public:
    static LayerHelp* create() { return engine::create<LayerHelp>(); }
    bool init() override;
    void onClickClose(engine::Node* sender, KVZButton::TouchEventType type);
    // Every event of the page view moves the marker to the current page's dot.
    void pageViewEvent(engine::Node* sender, int type);
    engine::PageView* getPageView() const { return m_pageView; }

protected:
    void initUI() override;
    void onClose() override { onClickClose(this, KVZButton::Released); }

private:
    KVZButton* m_btnClose = nullptr;
    engine::Sprite* m_dots[3] = {};
    engine::Sprite* m_currentMarker = nullptr;
    engine::PageView* m_pageView = nullptr;
};
