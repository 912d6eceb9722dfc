// Pages side by side that the finger turns one at a time; a drag past the turn threshold (or a
// quick flick) goes to the next or previous page, otherwise the current one snaps back.
#pragma once

#include "Engine/input/EventListener.h"
#include "Engine/scene/Node.h"

#include <functional>
#include <vector>

namespace engine
{

enum class PageViewEvent
{
    Turning,
};

class PageView : public Node
{
public:
    static PageView* create() { return engine::create<PageView>(); }
    bool init() override;

    // The page's content size should be the view's.
    void addPage(Node* page);
    size_t getPageCount() const { return m_pages.size(); }
    Node* getPage(size_t index) const;
    size_t getCurrentPageIndex() const { return m_current; }
    void scrollToPage(size_t index, bool animated = true);
    // Distance in design units that turns a page when the finger lets go.
    void setTurnThreshold(float distance) { m_threshold = distance; }
    // Called when the current page changed.
    void setEventListener(std::function<void(PageView*, PageViewEvent)> listener)
    {
        m_listener = std::move(listener);
    }

    void setContentSize(Size size) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Transform& parentTransform, bool parentDirty) override;

private:
    void layoutPages();
    float offsetOfPage(size_t index) const;

    Node* m_strip = nullptr;
    std::vector<Node*> m_pages;
    size_t m_current = 0;
    float m_threshold = 50.0f;
    std::function<void(PageView*, PageViewEvent)> m_listener;
    Ref<TouchListener> m_touch;
    int m_touchId = -1;
    bool m_dragging = false;
    float m_dragStart = 0;
    float m_speed = 0;
    float m_target = 0;
    bool m_settling = false;
};

} // namespace engine
