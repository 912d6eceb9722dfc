#include "Engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace engine
{
namespace
{

// Two steps that, given the same vertices in the same state of the stencil, draw the same pixels.
// Which filter a draw samples with is not among what tells them apart: a batch samples the nearest
// texel only where every picture in it lies texel on pixel, and there filtering between four
// texels gives that texel.
bool sameKind(const Step& a, const Step& b)
{
    if (a.index() != b.index())
        return false;
    if (const auto* mask = std::get_if<BeginMaskStep>(&a))
    {
        const auto& other = std::get<BeginMaskStep>(b);
        return mask->depth == other.depth && mask->inverted == other.inverted;
    }
    if (const auto* test = std::get_if<StencilTestStep>(&a))
        return test->bits == std::get<StencilTestStep>(b).bits;
    const auto &x = std::get<DrawStep>(a), &y = std::get<DrawStep>(b);
    return x.textureSerial == y.textureSerial && x.blend == y.blend && x.blends == y.blends &&
           x.program == y.program && x.programRevision == y.programRevision && x.threshold == y.threshold &&
           x.writesMask == y.writesMask && x.clipped == y.clipped && x.level == y.level;
}

// Where two draws of the same kind differ: the whole of both when their sizes differ, else each
// triangle pair (or triangle) whose vertices changed, where it was and where it is.
void addChanges(const DrawList& now, const Step& stepNow, const DrawList& before, const Step& stepBefore,
                std::vector<Rect>& changed)
{
    const auto* a = std::get_if<DrawStep>(&stepNow);
    if (!a)
        return;
    const auto& b = std::get<DrawStep>(stepBefore);
    if (a->count != b.count)
    {
        changed.push_back(a->bounds);
        changed.push_back(b.bounds);
        return;
    }
    const size_t group = a->count % 6 == 0 ? 6 : 3;
    for (size_t at = 0; at < a->count; at += group)
    {
        const Vertex* mine = &now.vertices[a->first + at];
        const Vertex* theirs = &before.vertices[b.first + at];
        if (std::memcmp(mine, theirs, group * sizeof(Vertex)) == 0)
            continue;
        changed.push_back(boundsOf(mine, group));
        changed.push_back(boundsOf(theirs, group));
    }
}

// How the steps [from, to) of a list leave the stencil for the steps after them, from `state`.
struct StencilAfter
{
    // A mask is being written.
    bool writing = false;
    // The bits that content is tested against.
    unsigned bits = 0;
    // The levels whose masks began within the steps.
    unsigned begun = 0;
};

StencilAfter stencilAfter(const std::vector<Step>& list, size_t from, size_t to, StencilAfter state)
{
    for (size_t c = from; c < to; ++c)
        if (const auto* mask = std::get_if<BeginMaskStep>(&list[c]))
        {
            state.writing = true;
            state.begun |= 1u << (mask->depth - 1);
        }
        else if (const auto* test = std::get_if<StencilTestStep>(&list[c]))
        {
            state.writing = false;
            state.bits = test->bits;
        }
    return state;
}

// Whether the steps [from, to), which begin testing `bits`, test a level of `rewritten` before
// they begin its mask again.
bool testsRewritten(const std::vector<Step>& list, size_t from, size_t to, unsigned bits, unsigned rewritten)
{
    unsigned fresh = 0;
    if (bits & rewritten)
        return true;
    for (size_t c = from; c < to; ++c)
        if (const auto* mask = std::get_if<BeginMaskStep>(&list[c]))
            fresh |= 1u << (mask->depth - 1);
        else if (const auto* test = std::get_if<StencilTestStep>(&list[c]);
                 test && (test->bits & rewritten & ~fresh))
            return true;
    return false;
}

bool hasStencilStep(const std::vector<Step>& list, size_t from, size_t to)
{
    return std::any_of(list.begin() + static_cast<long>(from), list.begin() + static_cast<long>(to),
                       [](const Step& step) { return !isDraw(step); });
}

// Stencil steps between the matched ends change no pixel by themselves where, in both lists,
// they leave the same test for what follows, and nothing after them tests a mask that they
// began: a clip that comes or goes whole, or one whose content comes or goes.
bool stencilSettledBetween(const std::vector<Step>& a, size_t aEnd, const std::vector<Step>& b, size_t bEnd,
                           size_t front)
{
    if (!hasStencilStep(a, front, aEnd) && !hasStencilStep(b, front, bEnd))
        return true;
    StencilAfter entering = stencilAfter(a, 0, front, {});
    entering.begun = 0;
    const StencilAfter now = stencilAfter(a, front, aEnd, entering);
    const StencilAfter before = stencilAfter(b, front, bEnd, entering);
    if (now.writing || before.writing || now.bits != before.bits)
        return false;
    return !testsRewritten(a, aEnd, a.size(), now.bits, now.begun | before.begun);
}

// Smaller fronts rarely hide a whole change or draw, and each costs its share of every search.
constexpr float kLeastFrontPixels = 32 * 32;
// A change cut by fronts into more parts than this is kept whole.
constexpr size_t kMostCutParts = 16;

// An unchanged opaque part of a picture: what the steps before `step` of the list draw behind it
// is the same in both frames.
struct Front
{
    size_t step;
    Rect rect;
};

// The quads of a matched pair of draws that are the same in both lists, where they hide what is
// behind them.
void addFronts(const DrawList& now, size_t step, const DrawList& before, const Step& stepBefore,
               std::vector<Front>& fronts)
{
    const auto* a = std::get_if<DrawStep>(&now.steps[step]);
    if (!a)
        return;
    const auto& b = std::get<DrawStep>(stepBefore);
    if (a->count != b.count || a->count % 6 != 0 || (a->blends && !a->coversWhereOpaque))
        return;
    for (size_t at = 0; at < a->count; at += 6)
    {
        const Vertex* mine = &now.vertices[a->first + at];
        if (!largeEnoughToHide(boundsOf(mine, 6), now.pixelsPerUnit) ||
            std::memcmp(mine, &before.vertices[b.first + at], 6 * sizeof(Vertex)) != 0)
            continue;
        if (const std::optional<Rect> hidden = opaqueArea(*a, mine, now.pixelsPerUnit))
            fronts.push_back({step, *hidden});
    }
}

// What of a change drawn before step `step` the fronts from that step on leave showing: the
// rectangle that holds all of it, or none when they hide it all.
std::optional<Rect> showingOf(const Rect& change, size_t step, const std::vector<Front>& fronts)
{
    std::vector<Rect> over;
    for (const Front& front : fronts)
        if (front.step >= step && front.rect.intersects(change))
            over.push_back(front.rect);
    if (over.empty())
        return change;
    const std::optional<std::vector<Rect>> parts = uncoveredParts(change, over, kMostCutParts);
    if (!parts)
        return change;
    if (parts->empty())
        return std::nullopt;
    Rect all = parts->front();
    for (const Rect& part : *parts)
        all = all.united(part);
    return all;
}

} // namespace

bool changesBetween(const DrawList& now, const DrawList& before, std::vector<Rect>& changed)
{
    const std::vector<Step>& a = now.steps;
    const std::vector<Step>& b = before.steps;
    const size_t n = a.size(), m = b.size();
    size_t front = 0;
    while (front < n && front < m && sameKind(a[front], b[front]))
        ++front;
    size_t back = 0;
    while (back < n - front && back < m - front && sameKind(a[n - 1 - back], b[m - 1 - back]))
        ++back;
    if (!stencilSettledBetween(a, n - back, b, m - back, front))
        return false;
    std::vector<Front> fronts;
    for (size_t c = 0; c < front; ++c)
        addFronts(now, c, before, b[c], fronts);
    for (size_t c = 0; c < back; ++c)
        addFronts(now, n - 1 - c, before, b[m - 1 - c], fronts);
    // Each change with the step of `now` that it is drawn before.
    const auto add = [&](const Rect& change, size_t step)
    {
        if (const std::optional<Rect> showing = showingOf(change, step, fronts))
            changed.push_back(*showing);
    };
    std::vector<Rect> pair;
    const auto addPair = [&](size_t mine, size_t theirs)
    {
        pair.clear();
        addChanges(now, a[mine], before, b[theirs], pair);
        for (const Rect& change : pair)
            add(change, mine + 1);
    };
    for (const auto& [list, end] : {std::pair{&a, n - back}, std::pair{&b, m - back}})
        for (size_t c = front; c < end; ++c)
            if (const auto* draw = std::get_if<DrawStep>(&(*list)[c]))
                add(draw->bounds, n - back);
    for (size_t c = 0; c < front; ++c)
        addPair(c, c);
    for (size_t c = 0; c < back; ++c)
        addPair(n - 1 - c, m - 1 - c);
    return true;
}

bool largeEnoughToHide(const Rect& units, Vec2 pixelsPerUnit)
{
    return units.size.width * pixelsPerUnit.x * units.size.height * pixelsPerUnit.y >= kLeastFrontPixels;
}

std::optional<Rect> uprightRectangle(const Vertex* v)
{
    const auto same = [](const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y; };
    if (!same(v[2], v[3]) || !same(v[1], v[4]) || v[0].y != v[1].y || v[2].y != v[5].y || v[0].x != v[2].x ||
        v[1].x != v[5].x)
        return std::nullopt;
    return boundsOf(v, 6);
}

std::optional<Rect> opaqueArea(const DrawStep& draw, const Vertex* v, Vec2 pixelsPerUnit)
{
    if (draw.writesMask || draw.clipped)
        return std::nullopt;
    const std::optional<Rect> quad = uprightRectangle(v);
    if (!quad)
        return std::nullopt;
    if (!draw.blends)
        return quad;
    constexpr uint8_t kOpaque = 255;
    if (!draw.coversWhereOpaque || !largeEnoughToHide(*quad, pixelsPerUnit) || area(draw.opaqueTexels) <= 0 ||
        std::any_of(v, v + 6, [](const Vertex& corner) { return corner.a != kOpaque; }))
        return std::nullopt;
    // Laid along the axes (either way round along each), not turned across them.
    const Vertex &bottomLeft = v[0], &bottomRight = v[1], &topLeft = v[2];
    if (topLeft.u != bottomLeft.u || bottomRight.v != bottomLeft.v || bottomRight.u == bottomLeft.u ||
        topLeft.v == bottomLeft.v)
        return std::nullopt;
    const float across = quad->size.width * pixelsPerUnit.x, up = quad->size.height * pixelsPerUnit.y;
    if (!(across > 0 && up > 0))
        return std::nullopt;
    // The filter reads the texels about a pixel's point of the level it samples, each of which
    // stands for the texels of the picture that it covers: a few of the picture's texels for
    // each pixel, and a few more at any size.
    const float wide = draw.texels.width, high = draw.texels.height;
    const float texelsPerPixel = std::max(std::abs(bottomRight.u - bottomLeft.u) * wide / across,
                                          std::abs(topLeft.v - bottomLeft.v) * high / up);
    const float reach = 4 * std::max(texelsPerPixel, 1.0f) + 2;
    const Rect& opaque = draw.opaqueTexels;
    const float u0 = opaque.minX() + reach / wide, u1 = opaque.maxX() - reach / wide;
    const float v0 = opaque.minY() + reach / high, v1 = opaque.maxY() - reach / high;
    // Where along the quad a texture coordinate lies, a pixel further in against rounding.
    const auto along = [](float t, float from, float to, float start, float length)
    { return start + (t - from) / (to - from) * length; };
    const float xa = along(u0, bottomLeft.u, bottomRight.u, quad->minX(), quad->size.width);
    const float xb = along(u1, bottomLeft.u, bottomRight.u, quad->minX(), quad->size.width);
    const float ya = along(v0, bottomLeft.v, topLeft.v, quad->minY(), quad->size.height);
    const float yb = along(v1, bottomLeft.v, topLeft.v, quad->minY(), quad->size.height);
    const float x0 = std::max(quad->minX(), std::min(xa, xb)) + 1 / pixelsPerUnit.x;
    const float x1 = std::min(quad->maxX(), std::max(xa, xb)) - 1 / pixelsPerUnit.x;
    const float y0 = std::max(quad->minY(), std::min(ya, yb)) + 1 / pixelsPerUnit.y;
    const float y1 = std::min(quad->maxY(), std::max(ya, yb)) - 1 / pixelsPerUnit.y;
    const Rect hidden(x0, y0, x1 - x0, y1 - y0);
    if (!(x1 > x0 && y1 > y0) || !largeEnoughToHide(hidden, pixelsPerUnit))
        return std::nullopt;
    return hidden;
}

float area(const Rect& r)
{
    return r.size.width * r.size.height;
}

namespace
{

// What of `r` lies outside `front`, in up to four rectangles: the bands below and above it, then
// the pieces left and right of it between those bands.
void addOutside(const Rect& r, const Rect& front, std::vector<Rect>& parts)
{
    const float x0 = std::max(r.minX(), front.minX()), x1 = std::min(r.maxX(), front.maxX());
    const float y0 = std::max(r.minY(), front.minY()), y1 = std::min(r.maxY(), front.maxY());
    if (x1 <= x0 || y1 <= y0)
    {
        parts.push_back(r);
        return;
    }
    if (y0 > r.minY())
        parts.emplace_back(r.minX(), r.minY(), r.size.width, y0 - r.minY());
    if (y1 < r.maxY())
        parts.emplace_back(r.minX(), y1, r.size.width, r.maxY() - y1);
    if (x0 > r.minX())
        parts.emplace_back(r.minX(), y0, x0 - r.minX(), y1 - y0);
    if (x1 < r.maxX())
        parts.emplace_back(x1, y0, r.maxX() - x1, y1 - y0);
}

} // namespace

std::optional<std::vector<Rect>> uncoveredParts(const Rect& r, const std::vector<Rect>& fronts, size_t most)
{
    std::vector<Rect> parts{r}, next;
    for (const Rect& front : fronts)
    {
        next.clear();
        for (const Rect& part : parts)
            addOutside(part, front, next);
        if (next.size() > most)
            return std::nullopt;
        parts.swap(next);
        if (parts.empty())
            break;
    }
    return parts;
}

bool gatherMeeting(std::vector<Rect>& rects, size_t most)
{
    std::vector<Rect> gathered;
    for (const Rect& rect : rects)
    {
        const auto meets = std::find_if(gathered.begin(), gathered.end(),
                                        [&rect](const Rect& group) { return group.intersects(rect); });
        if (meets != gathered.end())
            *meets = meets->united(rect);
        else if (gathered.size() == most)
            return false;
        else
            gathered.push_back(rect);
    }
    rects.swap(gathered);
    return true;
}

void mergeRectangles(std::vector<Rect>& rects, size_t most)
{
    for (bool joined = true; joined;)
    {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size() && !joined; ++j)
                if (rects[i].intersects(rects[j]))
                {
                    rects[i] = rects[i].united(rects[j]);
                    rects.erase(rects.begin() + static_cast<long>(j));
                    joined = true;
                }
    }
    while (rects.size() > most)
    {
        size_t bestI = 0, bestJ = 1;
        float bestGrowth = std::numeric_limits<float>::max();
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
            {
                const float growth = area(rects[i].united(rects[j])) - area(rects[i]) - area(rects[j]);
                if (growth < bestGrowth)
                {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        rects[bestI] = rects[bestI].united(rects[bestJ]);
        rects.erase(rects.begin() + static_cast<long>(bestJ));
    }
}

} // namespace engine
