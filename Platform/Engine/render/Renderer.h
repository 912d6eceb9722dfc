// Gathers the quads and triangles of one frame into a draw list with as few draw calls as it can:
// consecutive pictures with the same texture, blending and program share one call. Stencil
// clipping breaks a batch; a clip whose mask takes in the whole screen is left out. Plain colour is
// drawn without sampling a picture, and a picture drawn untinted without multiplying by its tint.
// Nothing reaches GL until endFrame, which uploads the frame's vertices once and replays the list,
// leaving out what cannot show: pictures with no colour and no opacity, and draws wholly behind a
// later opaque rectangle. Where the view keeps its pixels from one frame to the next, only the
// rectangles where the list differs from the last frame's are drawn again.
#pragma once

#include "Engine/base/Types.h"
#include "Engine/render/BlendMode.h"
#include "Engine/render/Vertex.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine
{

class Texture;
class ShaderProgram;
struct Command;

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
    const Rect& visibleRect() const { return m_visible; }

    // Whether the view still holds the last frame's pixels when the next frame is drawn. Then a
    // frame draws again only where its draw list differs from the last frame's: the same list
    // draws the same pixels. Otherwise every frame draws the whole view.
    void setFrameKept(bool kept);
    bool isFrameKept() const;
    // How many frames ago the buffer that the next frames draw into was drawn, as the driver tells
    // it (1: the last frame, 2 or more where buffers take turns; 0: not known). A frame draws
    // again where any of the frames since changed, up to kOldestKeptAge frames back; older or
    // unknown, it draws the whole view.
    void setBufferAge(int age);
    static constexpr int kOldestKeptAge = 4;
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
    void makeOwnObjects();
    void testStencil();
    void dropStepsFrom(size_t first);
    const ShaderProgram* alphaTestProgram();
    const ShaderProgram* plainProgram();
    const ShaderProgram* pictureProgram();
    Vec2 pixelsPerUnit() const;
    bool covers(const Texture* texture, BlendMode blend, const ShaderProgram* program, const Vertex* vertices,
                size_t count) const;
    bool hideCovered(const Rect& drawn, const Rect& drawnPixels);
    bool showUncovered(const Rect& seen, const Rect& drawnPixels, const std::vector<Rect>& fronts,
                       std::vector<Rect>& parts) const;
    struct Pass;
    std::optional<std::vector<Rect>> changedSinceLast() const;
    std::vector<Pass> redrawPasses(const std::optional<std::vector<Rect>>& changed) const;
    void rememberChanges(std::optional<std::vector<Rect>> changed);
    Rect toPixels(const Rect& world, bool inner = false) const;
    Rect toUnits(const Rect& pixels) const;
    void submit();
    // The steps of replaying a frame's list in its passes.
    struct Bound;
    void replay(const std::vector<Pass>& passes);
    void resetState();
    void uploadVertices();
    // Where the steps lie in pixels; a long draw's pieces (from firstPiece[step] to
    // firstPiece[step + 1]) too.
    struct Placement
    {
        std::vector<Rect> steps;
        std::vector<size_t> firstPiece;
        std::vector<Rect> pieces;
    };
    Placement placeSteps(const std::vector<Pass>& passes) const;
    void beginPass(const Pass& pass);
    void scissor(const Pass& pass);
    void replayPass(const Pass& pass, const Placement& placed, Bound& bound);
    void drawWithin(size_t step, const Pass& pass, const Placement& placed, Bound& bound);
    void draw(const Command& command, Bound& bound, size_t first, size_t count);
    std::unique_ptr<State> m_state;
    Rect m_visible;
    int m_drawCalls = 0;
    int m_lastDrawCalls = 0;
    size_t m_vertices = 0;
    size_t m_lastVertices = 0;
};

} // namespace engine
