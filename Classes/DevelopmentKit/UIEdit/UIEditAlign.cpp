// The editor's alignment commands on its multiple selection: centre it in its parent, spread it
// with equal gaps, or line up its edges with those of the first node selected.
#include "DevelopmentKit/UIEdit/UIEdit.h"

namespace
{

void moveY(SEdtNode& entry, float d)
{
    entry.y += d;
    entry.node->setPositionY(entry.y);
}

void moveX(SEdtNode& entry, float d)
{
    entry.x += d;
    entry.node->setPositionX(entry.x);
}

// The edge commands move the node itself and copy its new place into the entry.
void shiftNode(SEdtNode& entry, engine::Vec2 d)
{
    entry.node->setPosition(entry.node->getPosition() + d);
    entry.x = entry.node->getPositionX();
    entry.y = entry.node->getPositionY();
}

// The middle between the lower of two boxes' low edges and the high edge of the box whose low
// edge is higher, along one axis.
float centreOf(float aLow, float aSize, float bLow, float bSize)
{
    return aLow > bLow ? bLow + ((aLow - bLow) + aSize) / 2 : aLow + ((bLow - aLow) + bSize) / 2;
}

} // namespace

void CUIEdit::alignCentreVertically()
{
    const auto selection = liveSelection();
    if (selection.empty())
        return;
    const engine::Rect a = selection.front()->node->getBoundingBox();
    const engine::Rect b = selection.back()->node->getBoundingBox();
    const float height = selection.front()->node->getParent()->getContentSize().height;
    const float d = height / 2 - centreOf(a.minY(), a.size.height, b.minY(), b.size.height);
    if (d != 0)
        for (SEdtNode* entry : selection)
            moveY(*entry, d);
}

void CUIEdit::alignCentreHorizontally()
{
    const auto selection = liveSelection();
    if (selection.empty())
        return;
    const engine::Rect a = selection.front()->node->getBoundingBox();
    const engine::Rect b = selection.back()->node->getBoundingBox();
    const float width = selection.front()->node->getParent()->getContentSize().width;
    const float d = width / 2 - centreOf(a.minX(), a.size.width, b.minX(), b.size.width);
    if (d != 0)
        for (SEdtNode* entry : selection)
            moveX(*entry, d);
}

namespace
{

// One axis of a box and of a node, so that both spreading commands share their steps.
struct Axis
{
    float (engine::Rect::*low)() const;
    float (engine::Rect::*high)() const;
    float engine::Size::*extent;
    void (*move)(SEdtNode&, float);
};

const Axis kVertical{&engine::Rect::minY, &engine::Rect::maxY, &engine::Size::height, moveY};
const Axis kHorizontal{&engine::Rect::minX, &engine::Rect::maxX, &engine::Size::width, moveX};

// Keeps the first and last node and lays the middle ones out between them with equal gaps, in
// selection order; the direction runs from the first node towards the last.
void distribute(const std::vector<SEdtNode*>& selection, const Axis& axis)
{
    const size_t n = selection.size();
    if (n <= 2)
        return;
    SEdtNode* first = selection.front();
    SEdtNode* last = selection.back();
    const engine::Rect a = first->node->getBoundingBox();
    const engine::Rect b = last->node->getBoundingBox();
    const bool backwards = (a.*axis.low)() > (b.*axis.low)();
    const float span = backwards ? (a.*axis.high)() - (b.*axis.high)() : (b.*axis.low)() - (a.*axis.low)();
    float sum = -(b.size.*axis.extent);
    for (const SEdtNode* entry : selection)
        sum += entry->node->getContentSize().*axis.extent;
    const float gap = (span - sum) / static_cast<float>(n - 1);
    if (!(gap > 0))
        return;
    float cursor = backwards ? (a.*axis.low)() - gap : (a.*axis.high)() + gap;
    for (SEdtNode* entry : selection)
    {
        if (entry == first || entry == last)
            continue;
        const engine::Rect m = entry->node->getBoundingBox();
        const float size = m.size.*axis.extent;
        if (backwards)
        {
            axis.move(*entry, cursor - (m.*axis.high)());
            cursor -= size + gap;
        }
        else
        {
            axis.move(*entry, cursor - (m.*axis.low)());
            cursor += size + gap;
        }
    }
}

} // namespace

void CUIEdit::distributeVertically()
{
    distribute(liveSelection(), kVertical);
}

void CUIEdit::distributeHorizontally()
{
    distribute(liveSelection(), kHorizontal);
}

void CUIEdit::alignEdges(Edge edge)
{
    const auto selection = liveSelection();
    if (selection.empty())
        return;
    engine::Node* firstParent = selection.front()->node->getParent();
    // One node lines up with its parent, as the parent reports its own box.
    const engine::Rect r =
        selection.size() == 1 ? firstParent->getBoundingBox() : selection.front()->node->getBoundingBox();
    const bool upperRight = edge == Edge::Top || edge == Edge::Right;
    const engine::Vec2 corner =
        upperRight ? engine::Vec2(r.maxX(), r.maxY()) : engine::Vec2(r.minX(), r.minY());
    const engine::Vec2 world = firstParent->convertToWorldSpace(corner);
    for (SEdtNode* entry : selection)
    {
        const engine::Vec2 q = entry->node->getParent()->convertToNodeSpace(world);
        const engine::Rect m = entry->node->getBoundingBox();
        switch (edge)
        {
        case Edge::Top:
            shiftNode(*entry, {0, q.y - m.maxY()});
            break;
        case Edge::Bottom:
            shiftNode(*entry, {0, q.y - m.minY()});
            break;
        case Edge::Left:
            shiftNode(*entry, {q.x - m.minX(), 0});
            break;
        case Edge::Right:
            shiftNode(*entry, {q.x - m.maxX(), 0});
            break;
        }
    }
}
