// Plans a frame without touching GL: gathers the quads and triangles into a draw list with as
// few draw calls as it can (consecutive pictures with the same texture, blending, program and
// level share one), chooses each batch's program and mipmap level, keeps the stencil's
// bookkeeping, leaves out what cannot show, and, where the view keeps its picture, works out the
// passes within rectangles that draw again only what changed. The plan is plain data, which a
// back end that owns GL replays.
#pragma once

#include "Engine/base/Types.h"
#include "Engine/render/BlendMode.h"
#include "Engine/render/DrawList.h"
#include "Engine/render/Vertex.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

namespace engine
{

class Texture;
class ShaderProgram;

// What the planner needs to know of a picture; texture null: plain colour.
struct Picture
{
    const Texture* texture = nullptr;
    uint64_t serial = 0;
    bool opaque = true;
    int wide = 0;
    int high = 0;
    // The mipmap levels below the picture itself.
    int levels = 0;
    // A rectangle of it, in texture coordinates, that is opaque throughout; empty: none known.
    Rect opaqueWithin;
};

// The programs that a plan chooses among. The back end makes each when first asked for, and
// gives null for one that does not build; the planner never looks inside them.
class PlanPrograms
{
public:
    virtual ~PlanPrograms() = default;
    virtual const ShaderProgram* standard() = 0;
    // The vertex colour alone.
    virtual const ShaderProgram* plain() = 0;
    // The picture alone, for pictures drawn untinted.
    virtual const ShaderProgram* picture() = 0;
    // The standard program that discards pixels at or under a threshold, for masks by alpha.
    virtual const ShaderProgram* alphaTest() = 0;
    // What a program's uniforms hold, to tell apart frames that draw the same pixels.
    virtual uint64_t revision(const ShaderProgram* program) const = 0;
};

// Replaying a pass, in order: a stencil step of the list, a limit to a rectangle of pixels (or
// none), or one draw call of part of a draw step's vertices.
struct StencilAction
{
    size_t step = 0;
};
struct ScissorAction
{
    Rect pixels;
    bool whole = false;
};
struct RunAction
{
    size_t step = 0;
    size_t first = 0;
    size_t count = 0;
};
using PassAction = std::variant<StencilAction, ScissorAction, RunAction>;

// One pass over the list: the whole view, or only inside a rectangle of pixels, cleared first
// unless an opaque picture fills it.
struct PlannedPass
{
    Rect pixels;
    bool whole = false;
    bool clears = true;
    std::vector<PassAction> actions;
};

struct FramePlan
{
    // None when nothing changed.
    std::vector<PlannedPass> passes;
};

class FramePlanner
{
public:
    explicit FramePlanner(PlanPrograms& programs);

    // Starts a frame's draw list for the visible rectangle drawn on the viewport's pixels.
    void beginFrame(const Rect& visible, const Rect& viewport);
    void drawTriangles(const Picture& picture, BlendMode blend, const ShaderProgram* program,
                       const Vertex* vertices, size_t count);
    // As the renderer's clipping: a mask, then content inside (or outside) it, up to eight deep.
    void beginClip(float alphaThreshold, bool inverted);
    void beginClippedContent();
    void endClip();

    const Rect& viewport() const { return m_viewport; }

    // Ends the list and plans its replay.
    const FramePlan& planFrame();
    // After the replay: the list becomes the last frame's, to compare the next one with.
    void finishFrame();

    // The frame's list, which the plan's actions name by their place in it.
    const std::vector<Step>& steps() const { return m_steps; }
    const std::vector<Vertex>& vertices() const { return m_vertices; }

    // As the renderer's: whether the view keeps its picture between frames, how many frames ago
    // the next frame's buffer was drawn, and a frame drawn whole whatever the last ones left.
    void setKeepsPicture(bool keeps);
    bool keepsPicture() const { return m_keepsPicture; }
    void setBufferAge(int age) { m_bufferAge = age; }
    static constexpr int kOldestKeptAge = 4;
    void redrawWhole() { m_lastValid = false; }
    // The pixel rectangles of the last frame's passes.
    const std::vector<Rect>& lastFrameRedrawn() const { return m_redrawn; }

private:
    struct Clip
    {
        float threshold = 1.0f;
        bool inverted = false;
        bool writing = true;
        // Past the stencil's depth: its mask is dropped and its content clipped by the outer
        // masks only.
        bool ignored = false;
        // Where its mask begins in the draw list, and whether anything has been drawn inside it.
        size_t firstStep = 0;
        bool showsContent = false;
        // Its mask takes in the whole visible rectangle: it clips nothing, so it is left out and
        // its content drawn as if unclipped.
        bool open = false;
    };
    // One pass over the draw list: the whole view, or only inside a rectangle of pixels.
    struct Pass
    {
        Rect pixels;
        bool whole = false;
    };
    Vec2 pixelsPerUnit() const;
    const ShaderProgram* plainProgram();
    const ShaderProgram* pictureProgram();
    bool covers(const Picture& picture, BlendMode blend, const ShaderProgram* program, const Vertex* vertices,
                size_t count);
    void testStencil();
    void dropStepsFrom(size_t first);
    bool masksWholeScreen(const Clip& clip) const;
    std::optional<std::vector<Rect>> changedSinceLast() const;
    std::vector<Pass> redrawPasses(const std::optional<std::vector<Rect>>& changed) const;
    void rememberChanges(std::optional<std::vector<Rect>> changed);
    Rect toPixels(const Rect& world, bool inner = false) const;
    Rect toUnits(const Rect& pixels) const;
    // Where the steps lie in pixels; a long draw's pieces (from firstPiece[step] to
    // firstPiece[step + 1]) too.
    struct Placement
    {
        std::vector<Rect> steps;
        std::vector<size_t> firstPiece;
        std::vector<Rect> pieces;
    };
    Placement placeSteps(const std::vector<Pass>& passes) const;
    // What opaque pictures hide within a pass.
    struct Hidden
    {
        std::vector<bool> steps;
        std::vector<std::vector<Rect>> shownParts;
        bool filled = false;
    };
    Hidden hideCovered(const Rect& drawn, const Rect& drawnPixels) const;
    bool showUncovered(const Rect& seen, const Rect& drawnPixels, const std::vector<Rect>& fronts,
                       std::vector<Rect>& parts) const;
    PlannedPass planPass(const Pass& pass, const Placement& placed) const;
    void addRuns(size_t step, const Rect& within, const Placement& placed,
                 std::vector<PassAction>& actions) const;

    PlanPrograms& m_programs;
    // The programs asked for in this frame.
    const ShaderProgram* m_standard = nullptr;
    std::optional<const ShaderProgram*> m_plain, m_picture;
    Rect m_visible;
    Rect m_viewport;
    // The frame's draw list: every vertex in drawing order, and the steps that use them.
    std::vector<Vertex> m_vertices;
    std::vector<Step> m_steps;
    std::vector<Clip> m_clips;
    FramePlan m_plan;
    bool m_keepsPicture = false;
    // The last frame drawn, for telling what changed since.
    bool m_lastValid = false;
    std::vector<Step> m_lastSteps;
    std::vector<Vertex> m_lastVertices;
    Rect m_lastVisible;
    Rect m_lastViewport;
    std::vector<Rect> m_redrawn;
    // How many frames ago the buffer that the next frame draws into was drawn; 0: not known.
    int m_bufferAge = 1;
    // The pixels that changed from each of the last frames to the next, newest first; none where
    // it could not be told.
    std::deque<std::optional<std::vector<Rect>>> m_changedBefore;
};

} // namespace engine
