#include "Engine/render/FramePlanner.h"

#include "Engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine
{
namespace
{

constexpr int kMaxClipDepth = 8;
constexpr uint8_t kOpaqueAlpha = 255;
// Longer batches are split, so that one draw call stays within what any driver takes well.
constexpr size_t kMaxBatchVertices = 6 * 4096;
// A draw of more vertices than this is placed piece by piece for passes within rectangles.
constexpr size_t kLongDraw = 6 * 16;
// More passes than this cost more in walking the list than they save in pixels.
constexpr size_t kMostPasses = 16;

// The vertices of one piece of a draw: a quad as drawQuad lays it, or a triangle. Any whole
// number of triangles bounds what it draws, so a batch of both is placed by its triangles.
size_t pieceSize(const DrawStep& draw)
{
    return draw.count % 6 == 0 ? 6 : 3;
}

bool untinted(const Vertex* vertices, size_t count)
{
    constexpr uint8_t kFull = 255;
    return std::all_of(vertices, vertices + count,
                       [](const Vertex& v)
                       { return v.r == kFull && v.g == kFull && v.b == kFull && v.a == kFull; });
}

// The part of `r` inside `within`; null when they do not meet.
std::optional<Rect> overlap(const Rect& r, const Rect& within)
{
    const float x0 = std::max(r.minX(), within.minX()), y0 = std::max(r.minY(), within.minY());
    const float x1 = std::min(r.maxX(), within.maxX()), y1 = std::min(r.maxY(), within.maxY());
    if (x1 < x0 || y1 < y0)
        return std::nullopt;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool contains(const Rect& outer, const Rect& inner)
{
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

// The mipmap level of the picture that a quad drawn upright at `pixelsPerUnit` samples at every
// pixel: its texels are near enough to a power of two of pixels wide and high that each pixel's
// choice takes that level, well clear of the halfway points where it would turn. -1 when it has
// none such.
int exactLevel(const Picture& picture, const Vertex* v, size_t count, Vec2 pixelsPerUnit)
{
    constexpr float kNearLevel = 0.25f;
    if (!picture.texture || count != 6 || picture.levels == 0 || !uprightRectangle(v))
        return -1;
    const Vertex &bottomLeft = v[0], &bottomRight = v[1], &topLeft = v[2], &topRight = v[5];
    // The picture must be laid on the quad without a skew, along the axes or across them.
    const float du = bottomRight.u - bottomLeft.u, dv = topLeft.v - bottomLeft.v;
    const float duUp = topLeft.u - bottomLeft.u, dvAcross = bottomRight.v - bottomLeft.v;
    if (topRight.u != bottomRight.u + duUp || topRight.v != topLeft.v + dvAcross)
        return -1;
    const float wide = static_cast<float>(picture.wide), high = static_cast<float>(picture.high);
    const float across = (bottomRight.x - bottomLeft.x) * pixelsPerUnit.x;
    const float up = (topLeft.y - bottomLeft.y) * pixelsPerUnit.y;
    if (across <= 0 || up <= 0)
        return -1;
    float texelsAcross = 0, texelsUp = 0;
    if (duUp == 0 && dvAcross == 0)
    {
        texelsAcross = std::abs(du) * wide / across;
        texelsUp = std::abs(dv) * high / up;
    }
    else if (du == 0 && dv == 0)
    {
        texelsAcross = std::abs(dvAcross) * high / across;
        texelsUp = std::abs(duUp) * wide / up;
    }
    else
        return -1;
    if (texelsAcross <= 0 || texelsUp <= 0)
        return -1;
    const float lodAcross = std::log2(texelsAcross), lodUp = std::log2(texelsUp);
    if (std::abs(lodAcross - lodUp) > kNearLevel)
        return -1;
    const float lod = std::max(lodAcross, lodUp);
    // Enlarged, or drawn at its own size: the picture itself.
    if (lod < kNearLevel)
        return 0;
    const float level = std::round(lod);
    if (std::abs(lod - level) > kNearLevel || static_cast<int>(level) > picture.levels)
        return -1;
    return static_cast<int>(level);
}

// Whether a quad that samples `level` of its picture, laid along the axes, puts one texel on each
// pixel with the texels' centres on the pixels' centres (a design point p lies at pixel
// `origin + p * perUnit` of the frame buffer). There the nearest texel is what filtering between
// four gives, and a rasteriser that runs on the processor spends far less on it.
bool texelOnEachPixel(const Picture& picture, int level, const Vertex* v, size_t count, Vec2 origin,
                      Vec2 perUnit)
{
    // Off by less than this over the whole quad, no pixel's filtering weighs a neighbour.
    constexpr float kDrift = 1.0f / 512;
    if (level < 0 || count != 6)
        return false;
    const Vertex &bottomLeft = v[0], &bottomRight = v[1], &topLeft = v[2];
    if (topLeft.u != bottomLeft.u || bottomRight.v != bottomLeft.v)
        return false;
    const float wide = static_cast<float>(std::max(picture.wide >> level, 1));
    const float high = static_cast<float>(std::max(picture.high >> level, 1));
    const Vec2 start(origin.x + bottomLeft.x * perUnit.x, origin.y + bottomLeft.y * perUnit.y);
    const Vec2 end(origin.x + bottomRight.x * perUnit.x, origin.y + topLeft.y * perUnit.y);
    // Along one axis: as many texels as pixels, in either direction, and whole texels between
    // where the quad's first texel and its first pixel begin.
    const auto matches = [](float firstTexel, float lastTexel, float firstPixel, float lastPixel)
    {
        const float texels = lastTexel - firstTexel, pixels = lastPixel - firstPixel;
        if (std::abs(std::abs(texels) - pixels) > kDrift)
            return false;
        const float offset = firstTexel - std::copysign(1.0f, texels) * firstPixel;
        return std::abs(offset - std::round(offset)) < kDrift;
    };
    return matches(bottomLeft.u * wide, bottomRight.u * wide, start.x, end.x) &&
           matches(bottomLeft.v * high, topLeft.v * high, start.y, end.y);
}

// Under either blending a picture of no colour and no opacity leaves the screen as it was.
bool leavesNoTrace(const Vertex* vertices, size_t count)
{
    return std::all_of(vertices, vertices + count,
                       [](const Vertex& v) { return v.r == 0 && v.g == 0 && v.b == 0 && v.a == 0; });
}

} // namespace

FramePlanner::FramePlanner(PlanPrograms& programs) : m_programs(programs)
{
}

void FramePlanner::beginFrame(const Rect& visible, const Rect& viewport)
{
    m_visible = visible;
    m_viewport = viewport;
    m_clips.clear();
    m_vertices.clear();
    m_steps.clear();
    m_standard = m_programs.standard();
    m_plain.reset();
    m_picture.reset();
}

// Asked for once a frame, where the frame's first draw of its kind needs it: a call through the
// back end for each draw costs the list's building a share that shows.
const ShaderProgram* FramePlanner::plainProgram()
{
    if (!m_plain)
        m_plain = m_programs.plain();
    return *m_plain;
}

const ShaderProgram* FramePlanner::pictureProgram()
{
    if (!m_picture)
        m_picture = m_programs.picture();
    return *m_picture;
}

Vec2 FramePlanner::pixelsPerUnit() const
{
    return {m_viewport.size.width / m_visible.size.width, m_viewport.size.height / m_visible.size.height};
}

void FramePlanner::drawTriangles(const Picture& picture, BlendMode blend, const ShaderProgram* program,
                                 const Vertex* vertices, size_t count)
{
    if (count == 0)
        return;
    const Texture* texture = picture.texture;
    const ShaderProgram* standard = m_standard;
    float threshold = 0;
    bool alphaTested = false;
    const bool writesMask = !m_clips.empty() && m_clips.back().writing;
    if (writesMask)
    {
        if (m_clips.back().ignored)
            return;
        threshold = m_clips.back().threshold;
        program = threshold < 1.0f ? m_programs.alphaTest() : nullptr;
        alphaTested = program != nullptr;
    }
    if (!program)
        program = standard;
    // Without a program (its shader did not build, or there is no GL context) nothing can be drawn.
    if (!program)
        return;
    const bool ownBlending = !writesMask && blend == BlendMode::Normal && program == standard;
    if (!writesMask && program == standard && leavesNoTrace(vertices, count))
        return;
    if (!writesMask)
        for (Clip& clip : m_clips)
            clip.showsContent = true;
    const bool clipped =
        std::any_of(m_clips.begin(), m_clips.end(), [](const Clip& clip) { return !clip.open; });
    const bool blends = !covers(picture, blend, program, vertices, count);
    // The standard program without a picture, or writing a mask that takes every pixel drawn,
    // needs no sampling.
    if (program == standard && (!texture || writesMask))
    {
        program = plainProgram();
        texture = nullptr;
        if (!program)
            return;
    }
    else if (program == standard && !writesMask && untinted(vertices, count))
    {
        // Where it does not build, the standard program draws the same pixels.
        if (const ShaderProgram* alone = pictureProgram())
            program = alone;
    }
    const Rect bounds = boundsOf(vertices, count);
    const Vec2 perUnit = pixelsPerUnit();
    const Picture sampled = texture ? picture : Picture{};
    const int level = exactLevel(sampled, vertices, count, perUnit);
    const Vec2 origin(m_viewport.minX() - m_visible.minX() * perUnit.x,
                      m_viewport.minY() - m_visible.minY() * perUnit.y);
    const bool nearest = texelOnEachPixel(sampled, level, vertices, count, origin, perUnit);
    const bool coversWhereOpaque = ownBlending && (!picture.texture || area(picture.opaqueWithin) > 0) &&
                                   largeEnoughToHide(bounds, perUnit);
    DrawStep* last = m_steps.empty() ? nullptr : std::get_if<DrawStep>(&m_steps.back());
    const bool joins = last && last->texture == texture && last->blend == blend && last->blends == blends &&
                       last->program == program && last->threshold == threshold && last->level == level &&
                       last->count + count <= kMaxBatchVertices;
    // A batch samples the nearest texel only where all of its pictures lie texel on pixel.
    if (joins)
    {
        last->bounds = last->bounds.united(bounds);
        last->nearest = last->nearest && nearest;
        last->coversWhereOpaque = last->coversWhereOpaque || coversWhereOpaque;
    }
    else
    {
        // Built in its place: a step made apart and copied in costs a clearing of all its bytes.
        last = &std::get<DrawStep>(m_steps.emplace_back(
            std::in_place_type<DrawStep>,
            DrawStep{
                .texture = texture,
                .blend = blend,
                .blends = blends,
                .coversWhereOpaque = coversWhereOpaque,
                .opaqueTexels = picture.texture ? picture.opaqueWithin : Rect(0, 0, 1, 1),
                .texels = picture.texture
                              ? Size(static_cast<float>(picture.wide), static_cast<float>(picture.high))
                              : Size(),
                .program = program,
                .alphaTested = alphaTested,
                .threshold = threshold,
                .writesMask = writesMask,
                .clipped = clipped,
                .bounds = bounds,
                .first = m_vertices.size(),
                .level = level,
                .nearest = nearest,
                .textureSerial = texture ? picture.serial : 0,
            }));
    }
    last->count += count;
    m_vertices.insert(m_vertices.end(), vertices, vertices + count);
}

// Opaque pixels at full opacity, blended normally by the standard program, hide what is behind.
bool FramePlanner::covers(const Picture& picture, BlendMode blend, const ShaderProgram* program,
                          const Vertex* vertices, size_t count)
{
    // No texture is the renderer's white one, opaque too.
    if ((picture.texture && !picture.opaque) || blend != BlendMode::Normal || program != m_standard)
        return false;
    return std::all_of(vertices, vertices + count, [](const Vertex& v) { return v.a == kOpaqueAlpha; });
}

// Each nesting level owns one stencil bit. While a mask is written, fragments never reach the
// screen and set (or, inverted, clear) the level's bit; content then needs every level's bit set.
void FramePlanner::beginClip(float alphaThreshold, bool inverted)
{
    if (static_cast<int>(m_clips.size()) >= kMaxClipDepth)
    {
        log("error: clipping nested deeper than %d levels; the inner one is ignored", kMaxClipDepth);
        m_clips.push_back({.ignored = true});
        return;
    }
    m_clips.push_back({.threshold = alphaThreshold, .inverted = inverted, .firstStep = m_steps.size()});
    m_steps.emplace_back(BeginMaskStep{m_clips.size(), inverted});
}

void FramePlanner::beginClippedContent()
{
    Clip& clip = m_clips.back();
    clip.writing = false;
    if (!clip.ignored && masksWholeScreen(clip))
    {
        // Its stencil clear, mask and test would cost every pixel of the screen and change none.
        clip.open = true;
        dropStepsFrom(clip.firstStep);
    }
    testStencil();
}

void FramePlanner::endClip()
{
    if (!m_clips.empty())
    {
        const Clip clip = m_clips.back();
        m_clips.pop_back();
        // Nothing was drawn inside: the mask, its stencil clear and its tests are left out, and
        // the test that follows only where the steps before it leave another.
        if (!clip.ignored && !clip.showsContent)
            dropStepsFrom(clip.firstStep);
    }
    testStencil();
}

// A plain mask (every pixel drawn counts) of which one upright rectangle takes in all that shows.
// A mask that holds a clip of its own is not judged: its stencil steps stand between its draws.
bool FramePlanner::masksWholeScreen(const Clip& clip) const
{
    if (clip.inverted || clip.threshold < 1.0f)
        return false;
    const auto mask = m_steps.begin() + static_cast<long>(clip.firstStep) + 1;
    if (!std::all_of(mask, m_steps.end(), isDraw))
        return false;
    for (size_t c = clip.firstStep + 1; c < m_steps.size(); ++c)
    {
        const DrawStep& draw = std::get<DrawStep>(m_steps[c]);
        for (size_t quad = 0; quad + 6 <= draw.count; quad += 6)
            if (const auto rectangle = uprightRectangle(&m_vertices[draw.first + quad]))
                if (contains(*rectangle, m_visible))
                    return true;
    }
    return false;
}

// Leaves out the steps from `first` on, with the vertices of their draws.
void FramePlanner::dropStepsFrom(size_t first)
{
    const auto draw = std::find_if(m_steps.begin() + static_cast<long>(first), m_steps.end(), isDraw);
    if (draw != m_steps.end())
        m_vertices.resize(std::get<DrawStep>(*draw).first);
    m_steps.resize(first);
}

// Content is tested against the bits of the masks drawn; those left out wrote none. A test that
// the list already holds in force is not given again, so that a clip left out leaves no trace.
void FramePlanner::testStencil()
{
    StencilTestStep test;
    for (size_t level = 0; level < std::min<size_t>(m_clips.size(), kMaxClipDepth); ++level)
        if (!m_clips[level].open)
            test.bits |= 1u << level;
    const auto inForce =
        std::find_if(m_steps.rbegin(), m_steps.rend(), [](const Step& s) { return !isDraw(s); });
    const auto* testInForce = inForce == m_steps.rend() ? nullptr : std::get_if<StencilTestStep>(&*inForce);
    const bool held =
        inForce == m_steps.rend() ? test.bits == 0 : testInForce && testInForce->bits == test.bits;
    if (!held)
        m_steps.emplace_back(test);
}

void FramePlanner::setKeepsPicture(bool keeps)
{
    m_keepsPicture = keeps;
    m_lastValid = false;
}

// A rectangle in design units as whole pixels of the view, one more on each side against rounding,
// within the viewport; empty when it lies outside. A side that is not a number (from a vertex that
// is not one, or from a corner without end, whose width has no end either) reaches to the
// viewport's edge. Inner: the pixels that lie surely inside it, one fewer on each side; none for
// a rectangle with a side that is not a number.
Rect FramePlanner::toPixels(const Rect& world, bool inner) const
{
    if (inner && !(std::isfinite(world.minX()) && std::isfinite(world.minY()) &&
                   std::isfinite(world.maxX()) && std::isfinite(world.maxY())))
        return Rect();
    const Vec2 perUnit = pixelsPerUnit();
    const auto x = [&](float units) { return m_viewport.minX() + (units - m_visible.minX()) * perUnit.x; };
    const auto y = [&](float units) { return m_viewport.minY() + (units - m_visible.minY()) * perUnit.y; };
    // The viewport's edge first: std::max and std::min give back their first argument when the
    // other is not a number.
    const auto low = [inner](float pixels) { return inner ? std::ceil(pixels) + 1 : std::floor(pixels) - 1; };
    const auto high = [inner](float pixels)
    { return inner ? std::floor(pixels) - 1 : std::ceil(pixels) + 1; };
    const float x0 = std::max(m_viewport.minX(), low(x(world.minX())));
    const float y0 = std::max(m_viewport.minY(), low(y(world.minY())));
    const float x1 = std::min(m_viewport.maxX(), high(x(world.maxX())));
    const float y1 = std::min(m_viewport.maxY(), high(y(world.maxY())));
    if (x1 <= x0 || y1 <= y0)
        return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// A rectangle of the view's pixels in design units.
Rect FramePlanner::toUnits(const Rect& pixels) const
{
    const Vec2 perUnit = pixelsPerUnit();
    return Rect(m_visible.minX() + (pixels.minX() - m_viewport.minX()) / perUnit.x,
                m_visible.minY() + (pixels.minY() - m_viewport.minY()) / perUnit.y,
                pixels.size.width / perUnit.x, pixels.size.height / perUnit.y);
}

// The pixels where this frame's list differs from the last one's, in a few rectangles; none when
// that cannot be told.
std::optional<std::vector<Rect>> FramePlanner::changedSinceLast() const
{
    constexpr size_t kMostChanges = 64;
    if (!m_keepsPicture || !m_lastValid || m_visible != m_lastVisible || m_viewport != m_lastViewport)
        return std::nullopt;
    std::vector<Rect> changed;
    if (!changesBetween({m_steps, m_vertices, pixelsPerUnit()}, {m_lastSteps, m_lastVertices}, changed))
        return std::nullopt;
    std::vector<Rect> pixels;
    for (const Rect& units : changed)
        if (const Rect rect = toPixels(units); area(rect) > 0)
            pixels.push_back(rect);
    // So many changes are first gathered where they meet (a breathing button's picture, badge
    // and number, where they were and where they are), and only when they lie apart in more
    // places than that joined into one rectangle: joining them pair by pair would take time that
    // grows with the cube of their number.
    if (pixels.size() > kMostChanges && !gatherMeeting(pixels, kMostChanges))
    {
        Rect all = pixels.front();
        for (const Rect& rect : pixels)
            all = all.united(rect);
        pixels.assign(1, all);
    }
    mergeRectangles(pixels, kMostPasses);
    return pixels;
}

// The whole view, unless the buffer still holds one of the last few frames: then the pixels that
// changed since that frame, in a few rectangles, or none at all.
std::vector<FramePlanner::Pass>
FramePlanner::redrawPasses(const std::optional<std::vector<Rect>>& changed) const
{
    // Past this share of the view, one pass over all of it costs less than several.
    constexpr float kWholeShare = 0.5f;
    const std::vector<Pass> whole{{m_viewport, true}};
    if (!changed || m_bufferAge < 1 || static_cast<size_t>(m_bufferAge) > m_changedBefore.size() + 1)
        return whole;
    std::vector<Rect> pixels = *changed;
    for (size_t older = 0; older + 1 < static_cast<size_t>(m_bufferAge); ++older)
    {
        if (!m_changedBefore[older])
            return whole;
        pixels.insert(pixels.end(), m_changedBefore[older]->begin(), m_changedBefore[older]->end());
    }
    if (m_bufferAge > 1)
        mergeRectangles(pixels, kMostPasses);
    float covered = 0;
    for (const Rect& rect : pixels)
        covered += area(rect);
    if (covered > kWholeShare * area(m_viewport))
        return whole;
    std::vector<Pass> passes;
    for (const Rect& rect : pixels)
        passes.push_back({rect, false});
    return passes;
}

// The changes of the last frames that a buffer of the oldest age kept can need.
void FramePlanner::rememberChanges(std::optional<std::vector<Rect>> changed)
{
    m_changedBefore.push_front(std::move(changed));
    if (m_changedBefore.size() + 1 > static_cast<size_t>(kOldestKeptAge))
        m_changedBefore.pop_back();
}

// The passes over the list, and within each the steps in order: every stencil step, and each
// draw that can show within the pass, only where it still shows when later opaque pictures hide
// some of it. A pass within a rectangle leaves out what lies wholly outside it.
const FramePlan& FramePlanner::planFrame()
{
    // The alpha test's one uniform is the threshold, which each mask carries and sets as it is
    // drawn; two thresholds in a frame would otherwise change its revision every frame.
    for (Step& step : m_steps)
        if (auto* draw = std::get_if<DrawStep>(&step))
            draw->programRevision = draw->alphaTested ? 0 : m_programs.revision(draw->program);
    std::optional<std::vector<Rect>> changed = changedSinceLast();
    const std::vector<Pass> passes = redrawPasses(changed);
    rememberChanges(std::move(changed));
    m_redrawn.clear();
    for (const Pass& pass : passes)
        m_redrawn.push_back(pass.pixels);
    m_plan.passes.clear();
    if (passes.empty())
        return m_plan;
    const Placement placed = placeSteps(passes);
    for (const Pass& pass : passes)
        m_plan.passes.push_back(planPass(pass, placed));
    return m_plan;
}

void FramePlanner::finishFrame()
{
    m_lastSteps.swap(m_steps);
    m_lastVertices.swap(m_vertices);
    m_lastVisible = m_visible;
    m_lastViewport = m_viewport;
    m_lastValid = true;
    m_steps.clear();
    m_vertices.clear();
}

// Where each step lies in pixels, worked out once for all the passes within rectangles; none for
// a whole frame. A long draw has each of its pieces placed too.
FramePlanner::Placement FramePlanner::placeSteps(const std::vector<Pass>& passes) const
{
    Placement placed;
    if (passes.front().whole)
        return placed;
    for (const Step& step : m_steps)
    {
        const auto* draw = std::get_if<DrawStep>(&step);
        placed.steps.push_back(draw ? toPixels(draw->bounds) : Rect());
        placed.firstPiece.push_back(placed.pieces.size());
        if (!draw || draw->count < kLongDraw)
            continue;
        const size_t piece = pieceSize(*draw);
        for (size_t at = 0; at < draw->count; at += piece)
            placed.pieces.push_back(toPixels(boundsOf(&m_vertices[draw->first + at], piece)));
    }
    placed.firstPiece.push_back(placed.pieces.size());
    return placed;
}

// The whole view is cleared, the letterbox's bars with it; a rectangle that an opaque picture
// fills needs no clearing.
PlannedPass FramePlanner::planPass(const Pass& pass, const Placement& placed) const
{
    const Hidden hidden = hideCovered(pass.whole ? m_visible : toUnits(pass.pixels), pass.pixels);
    PlannedPass planned{pass.pixels, pass.whole, pass.whole || !hidden.filled, {}};
    for (size_t c = 0; c < m_steps.size(); ++c)
    {
        if (!isDraw(m_steps[c]))
        {
            planned.actions.push_back(StencilAction{c});
            continue;
        }
        if (hidden.steps[c] || (!pass.whole && !placed.steps[c].intersects(pass.pixels)))
            continue;
        if (hidden.shownParts[c].empty())
        {
            addRuns(c, pass.whole ? Rect() : pass.pixels, placed, planned.actions);
            continue;
        }
        for (const Rect& part : hidden.shownParts[c])
        {
            planned.actions.push_back(ScissorAction{part, false});
            addRuns(c, part, placed, planned.actions);
        }
        planned.actions.push_back(ScissorAction{pass.pixels, pass.whole});
    }
    return planned;
}

// A draw within a rectangle of pixels (none: the whole view). A long one placed piece by piece
// sends only the runs of its pieces that meet the rectangle, so that a batch of many pictures
// under a few small changes is not sent whole for every rectangle; short gaps between runs are
// sent too, as one call costs more than a few pieces that the scissor leaves out.
void FramePlanner::addRuns(size_t c, const Rect& within, const Placement& placed,
                           std::vector<PassAction>& actions) const
{
    constexpr size_t kBridgedPieces = 8;
    const DrawStep& draw = std::get<DrawStep>(m_steps[c]);
    const bool placedInPieces = !placed.steps.empty() && placed.firstPiece[c] != placed.firstPiece[c + 1];
    if (!placedInPieces || contains(within, placed.steps[c]))
    {
        actions.push_back(RunAction{c, draw.first, draw.count});
        return;
    }
    const size_t piece = pieceSize(draw);
    const size_t first = placed.firstPiece[c], end = placed.firstPiece[c + 1];
    std::optional<size_t> runStart;
    size_t runEnd = 0;
    const auto run = [&] {
        actions.push_back(
            RunAction{c, draw.first + (*runStart - first) * piece, (runEnd - *runStart) * piece});
    };
    for (size_t i = first; i < end; ++i)
    {
        if (!placed.pieces[i].intersects(within))
            continue;
        if (runStart && i - runEnd > kBridgedPieces)
        {
            run();
            runStart.reset();
        }
        if (!runStart)
            runStart = i;
        runEnd = i + 1;
    }
    if (runStart)
        run();
}

// Walks the list from the front of the screen back, gathering the rectangles that opaque pictures
// fill outside any clip, and the opaque parts of pictures opaque within (a panel with rounded
// corners); a draw whose part within the rectangle drawn is wholly behind one of them is left out,
// and a large one that they hide in part is drawn only where it still shows. Masks are always
// drawn, since they write the stencil and not the screen. Filled when one opaque picture fills
// all of the rectangle, so that nothing of what was there shows.
FramePlanner::Hidden FramePlanner::hideCovered(const Rect& drawn, const Rect& drawnPixels) const
{
    Hidden hidden;
    hidden.steps.assign(m_steps.size(), false);
    hidden.shownParts.resize(m_steps.size());
    std::vector<Rect> opaque, opaquePixels;
    const Vec2 perUnit = pixelsPerUnit();
    for (size_t c = m_steps.size(); c-- > 0;)
    {
        const auto* found = std::get_if<DrawStep>(&m_steps[c]);
        if (!found || found->writesMask)
            continue;
        const DrawStep& draw = *found;
        const std::optional<Rect> seen = overlap(draw.bounds, drawn);
        bool behind = !seen || std::any_of(opaque.begin(), opaque.end(),
                                           [&seen](const Rect& front) { return contains(front, *seen); });
        if (!behind)
            behind = !showUncovered(*seen, drawnPixels, opaquePixels, hidden.shownParts[c]);
        hidden.steps[c] = behind;
        if (behind || (draw.blends && !draw.coversWhereOpaque))
            continue;
        for (size_t quad = 0; quad + 6 <= draw.count; quad += 6)
            if (const auto rectangle = opaqueArea(draw, &m_vertices[draw.first + quad], perUnit))
            {
                opaque.push_back(*rectangle);
                if (const Rect inside = toPixels(*rectangle, true); area(inside) > 0)
                    opaquePixels.push_back(inside);
            }
    }
    hidden.filled = std::any_of(opaque.begin(), opaque.end(),
                                [&drawn](const Rect& front) { return contains(front, drawn); });
    return hidden;
}

// Where a draw that covers many pixels lies partly behind opaque pictures drawn after it, the
// pixel rectangles of what still shows go to `parts`: drawing the rest would cost its pixels for
// nothing. False when nothing of it shows.
bool FramePlanner::showUncovered(const Rect& seen, const Rect& drawnPixels, const std::vector<Rect>& fronts,
                                 std::vector<Rect>& parts) const
{
    // Fewer hidden pixels cost less than the extra calls that would leave them out.
    constexpr float kLeastHidden = 64 * 64;
    constexpr size_t kMostParts = 4;
    const std::optional<Rect> pixels = overlap(toPixels(seen), drawnPixels);
    if (!pixels || area(*pixels) < kLeastHidden)
        return true;
    std::vector<Rect> meeting;
    for (const Rect& front : fronts)
        if (overlap(front, *pixels))
            meeting.push_back(front);
    if (meeting.empty())
        return true;
    std::optional<std::vector<Rect>> shown = uncoveredParts(*pixels, meeting, kMostParts);
    if (!shown)
        return true;
    if (shown->empty())
        return false;
    float showing = 0;
    for (const Rect& part : *shown)
        showing += area(part);
    if (area(*pixels) - showing >= kLeastHidden)
        parts = std::move(*shown);
    return true;
}

} // namespace engine
