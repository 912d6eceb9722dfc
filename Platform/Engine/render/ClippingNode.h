// Draws its children only where its stencil (a node tree, drawn into the stencil buffer but not
// on screen) covers, or with inverted clipping only where it does not. With the alpha threshold
// at 1 the stencil's pictures count as whole rectangles; below 1, only their pixels with more
// alpha than the threshold.
#pragma once

#include "Engine/scene/Node.h"

namespace engine
{

class ClippingNode : public Node
{
public:
    static ClippingNode* create() { return engine::create<ClippingNode>(nullptr); }
    static ClippingNode* create(Node* stencil) { return engine::create<ClippingNode>(stencil); }
    using Node::init;
    bool init(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil.get(); }
    void setInverted(bool inverted) { m_inverted = inverted; }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const Transform& parentTransform, bool parentDirty) override;

private:
    Ref<Node> m_stencil;
    bool m_inverted = false;
    float m_alphaThreshold = 1.0f;
};

} // namespace engine
