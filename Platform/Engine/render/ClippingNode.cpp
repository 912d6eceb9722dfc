#include "Engine/render/ClippingNode.h"

#include "Engine/render/Renderer.h"

namespace engine
{

bool ClippingNode::init(Node* stencil)
{
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil)
{
    if (m_stencil && isRunning())
        m_stencil->onExit();
    m_stencil = stencil;
    if (m_stencil && isRunning())
        m_stencil->onEnter();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (m_stencil && !m_stencil->isRunning())
        m_stencil->onEnter();
}

void ClippingNode::onExit()
{
    if (m_stencil && m_stencil->isRunning())
        m_stencil->onExit();
    Node::onExit();
}

// The stencil is drawn with this node's transform, as if it were a child, but only into the mask.
void ClippingNode::visit(Renderer& renderer, const Transform& parentTransform, bool parentDirty)
{
    if (!m_visible)
        return;
    if (!m_stencil)
    {
        // Without a stencil, an inverted clip hides nothing and a plain one hides everything.
        if (m_inverted)
            Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    const Transform world = parentTransform * nodeToParentTransform();
    renderer.beginClip(m_alphaThreshold, m_inverted);
    m_stencil->visit(renderer, world, parentDirty);
    renderer.beginClippedContent();
    Node::visit(renderer, parentTransform, parentDirty);
    renderer.endClip();
}

} // namespace engine
