// What nodes draw with. The frame's planner (FramePlanner) gathers its quads and triangles into a
// draw list with as few draw calls as it can, and plans what to replay: nothing reaches GL until
// endFrame, which uploads the frame's vertices once and replays the plan, leaving out what cannot
// show. Where the view keeps its pixels from one frame to the next, only the rectangles where the
// list differs from the frames since the buffer's are drawn again. The renderer owns the GL
// objects and programs, and replays the plan.
#pragma once

#include "Engine/base/Types.h"
#include "Engine/render/BlendMode.h"
#include "Engine/render/FramePlanner.h"
#include "Engine/render/Vertex.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{

class Texture;
class ShaderProgram;

class Renderer
{
public:
    Renderer();
    ~Renderer();

    // Starts a frame's draw list, with the projection of the visible rectangle.
    void beginFrame(const Rect& visible, const Rect& viewportPixels);
    // Clears to black and draws the list.
    void endFrame();

    // A quad of four corners: bottom-left, bottom-right, top-left, top-right. texture null: plain colour.
    void drawQuad(const Texture* texture, BlendMode blend, const ShaderProgram* program,
                  const Vertex (&corners)[4]);
    // Triangles (a list of three vertices each).
    void drawTriangles(const Texture* texture, BlendMode blend, const ShaderProgram* program,
                       const Vertex* vertices, size_t count);

    // Stencil clipping. beginClip opens a mask; what is drawn until beginClippedContent writes the
    // mask (pixels whose alpha is above the threshold; threshold 1 takes whole rectangles); then
    // content is drawn only inside (or, inverted, outside) it and every outer mask; endClip
    // restores the outer clip. Up to eight masks nest.
    void beginClip(float alphaThreshold, bool inverted);
    void beginClippedContent();
    void endClip();

    // Pictures outside the visible rectangle can be skipped.
    bool isVisible(const Rect& worldRect) const { return m_visible.intersects(worldRect); }

    // Whether the view keeps its picture: its buffer can still hold an earlier frame's pixels when
    // the next frame is drawn (setBufferAge says which). Then a frame draws again only where its
    // draw list differs from those since: the same list draws the same pixels. Otherwise every
    // frame draws the whole view.
    void setKeepsPicture(bool keeps);
    bool keepsPicture() const;
    // How many frames ago the buffer that the next frames draw into was drawn, as the driver tells
    // it (1: the last frame, 2 or more where buffers take turns; 0: not known). A frame draws
    // again where any of the frames since changed, up to kOldestKeptAge frames back; older or
    // unknown, it draws the whole view.
    void setBufferAge(int age);
    static constexpr int kOldestKeptAge = FramePlanner::kOldestKeptAge;
    // The next frame draws the whole view, whatever the last one left there, and none of the
    // frames before it tells what a later one needs.
    void redrawWhole();
    // The pixel rectangles that the last frame drew: the viewport when it drew the whole view,
    // none when nothing had changed.
    const std::vector<Rect>& lastFrameRedrawn() const;

    ShaderProgram* standardProgram() const;
    int lastFrameDrawCalls() const { return m_lastDrawCalls; }
    // The vertices that the last frame sent to GL over all its passes.
    size_t lastFrameVertices() const { return m_lastVertices; }

    // Whether the current GL context holds the renderer's own objects; after a lost context, a new
    // one does not, and contextRenewed makes them there again and draws the next frame whole.
    bool inCurrentContext() const;
    void contextRenewed();

    // Waits until the GL has drawn everything sent so far, for timing the whole frame.
    void finish() const;

    // Reads the frame buffer's pixels in the viewport: RGBA rows, top row first.
    std::vector<uint8_t> readPixels(int& width, int& height) const;

private:
    struct State;
    struct Bound;
    void makeOwnObjects();
    void replay(const FramePlan& plan);
    void resetState();
    void uploadVertices();
    void draw(const DrawStep& step, Bound& bound, size_t first, size_t count);
    std::unique_ptr<State> m_state;
    Rect m_visible;
    int m_drawCalls = 0;
    int m_lastDrawCalls = 0;
    size_t m_vertices = 0;
    size_t m_lastVertices = 0;
};

} // namespace engine
