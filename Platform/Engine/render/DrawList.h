// A frame's draw list as the renderer keeps it, and what tells two frames' lists apart: the
// rectangles where one draws other pixels than the other. Nothing here touches GL.
#pragma once

#include "Engine/base/Types.h"
#include "Engine/render/BlendMode.h"
#include "Engine/render/Vertex.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace engine
{

class Texture;
class ShaderProgram;

// The steps of a frame's draw list, replayed in order by the renderer.

// Triangles [first, first + count) of the frame's vertices.
struct DrawStep
{
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Normal;
    // Normal blending of a picture that covers what is behind it is a plain write, which costs
    // the rasteriser no read of the frame.
    bool blends = true;
    // Normal blending by one of the planner's own programs, of a picture opaque within and drawn
    // large enough to hide something (largeEnoughToHide): a quad of it whose vertices are all
    // opaque hides what is behind it wherever its picture is opaque. Batches of small pictures
    // are not searched quad by quad.
    bool coversWhereOpaque = false;
    // The part of its picture whose texels are all opaque, in texture coordinates, and the
    // picture's size in texels, for the reach of its filtering.
    Rect opaqueTexels;
    Size texels;
    const ShaderProgram* program = nullptr;
    // Drawn by the alpha test's program, whose threshold each mask sets as it is drawn.
    bool alphaTested = false;
    // The alpha test's threshold, for masks written with it.
    float threshold = 0;
    // Draws into a stencil mask rather than the screen.
    bool writesMask = false;
    // Drawn under a clip, inside a mask or to write one.
    bool clipped = false;
    Rect bounds;
    size_t first = 0;
    size_t count = 0;
    // The one mipmap level of its picture that it samples, or -1 for each pixel's own.
    int level = -1;
    // That level lays one texel on each pixel, centre on centre: it samples the nearest, which
    // there is what filtering gives.
    bool nearest = false;
    // What its picture and program hold, to tell a frame that draws the same pixels.
    uint64_t textureSerial = 0;
    uint64_t programRevision = 0;
};

// Clears the stencil bit of `depth` (1 for the outermost clip) and starts writing it: set, or
// cleared where inverted.
struct BeginMaskStep
{
    size_t depth = 0;
    bool inverted = false;
};

// Content is drawn where the stencil bits `bits` are all set; none: everywhere.
struct StencilTestStep
{
    unsigned bits = 0;
};

using Step = std::variant<DrawStep, BeginMaskStep, StencilTestStep>;

inline bool isDraw(const Step& step)
{
    return std::holds_alternative<DrawStep>(step);
}

// One frame's draw list with its vertices, and the pixels per design unit it is drawn at.
struct DrawList
{
    const std::vector<Step>& steps;
    const std::vector<Vertex>& vertices;
    Vec2 pixelsPerUnit{1, 1};
};

// The rectangles, in design units, outside which `now` draws what `before` drew. The two lists
// are matched from the front and from the back; what lies between in either is changed whole.
// A change is cut to what is left of it outside the opaque parts of pictures drawn after it that
// are the same in both lists: what they hide is the same in both frames. False when a stencil step
// changed in a way that can change any pixel of its clip: one that leaves another test for what
// follows, or a mask that later steps test. Both lists are drawn at `now`'s pixels per unit.
bool changesBetween(const DrawList& now, const DrawList& before, std::vector<Rect>& changed);

// Six vertices as drawQuad makes them (bottom-left, bottom-right, top-left twice, bottom-right
// twice, top-right) whose sides run along the axes: the rectangle they fill.
std::optional<Rect> uprightRectangle(const Vertex* quad);

// Whether a picture drawn over `units` is large enough that what its opaque part hides is worth
// looking for: small ones hide too little to be worth their share of every search.
bool largeEnoughToHide(const Rect& units, Vec2 pixelsPerUnit);

// Where a quad of a draw surely hides what is behind it, in design units: all of it for an opaque
// picture or colour; for a picture opaque within, the part over that, less the reach of its
// filtering; none for a quad that lets anything through, is turned, clipped or writes a mask.
// Small parts opaque within are left out (largeEnoughToHide).
std::optional<Rect> opaqueArea(const DrawStep& draw, const Vertex* quad, Vec2 pixelsPerUnit);

float area(const Rect& r);

// The parts of `r` that none of `fronts` covers, in at most `most` rectangles that do not overlap:
// none when the fronts hide all of it; null when it takes more rectangles than that.
std::optional<std::vector<Rect>> uncoveredParts(const Rect& r, const std::vector<Rect>& fronts, size_t most);

// Joins each rectangle into the first of those gathered before it that it meets, in one sweep, so
// that the time grows with the number of rectangles times `most` rather than with the cube of
// the number. False, and the rectangles as they were, when more than `most` would be left.
bool gatherMeeting(std::vector<Rect>& rects, size_t most);

// Joins rectangles that meet, then the pairs that grow least when joined, until at most `most`
// are left.
void mergeRectangles(std::vector<Rect>& rects, size_t most);

} // namespace engine
