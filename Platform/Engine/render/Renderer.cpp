#include "Engine/render/Renderer.h"

#include "Engine/base/Log.h"
#include "Engine/render/DrawList.h"
#include "Engine/render/GlCheck.h"
#include "Engine/render/ShaderProgram.h"
#include "Engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cmath>
#include <optional>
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

// The vertices of one piece of a draw: a quad as drawQuad lays it, or a triangle. Any whole
// number of triangles bounds what it draws, so a batch of both is placed by its triangles.
size_t pieceSize(const Command& draw)
{
    return draw.count % 6 == 0 ? 6 : 3;
}

const char* const kAlphaTestFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    if (color.a <= u_alphaThreshold)
        discard;
    gl_FragColor = color;
}
)";

// Plain colour: the vertex colour alone. Sampling the white picture gives the same pixels at
// several times the cost on a software rasteriser.
const char* const kPlainFragment = R"(
precision mediump float;
varying vec4 v_color;
void main()
{
    gl_FragColor = v_color;
}
)";

// A picture drawn with every vertex colour opaque white is the picture itself; a rasteriser that
// runs its shaders on the processor spends a good share of each pixel on that product.
const char* const kPictureFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

bool untinted(const Vertex* vertices, size_t count)
{
    constexpr uint8_t kFull = 255;
    return std::all_of(vertices, vertices + count,
                       [](const Vertex& v)
                       { return v.r == kFull && v.g == kFull && v.b == kFull && v.a == kFull; });
}

struct Clip
{
    float threshold;
    bool inverted;
    bool writing;
    // Past the stencil's depth: its mask is dropped and its content clipped by the outer masks only.
    bool ignored = false;
    // Where its mask begins in the draw list, and whether anything has been drawn inside it.
    size_t firstCommand = 0;
    bool showsContent = false;
    // Its mask takes in the whole visible rectangle: it clips nothing, so it is left out and its
    // content drawn as if unclipped.
    bool open = false;
};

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

// The mipmap level of `texture` that a quad drawn upright at `pixelsPerUnit` samples at every pixel:
// its texels are near enough to a power of two of pixels wide and high that each pixel's choice
// takes that level, well clear of the halfway points where it would turn. -1 when it has none such.
int exactLevel(const Texture* texture, const Vertex* v, size_t count, Vec2 pixelsPerUnit)
{
    constexpr float kNearLevel = 0.25f;
    if (!texture || count != 6 || texture->getMipmapLevels() == 0 || !uprightRectangle(v))
        return -1;
    const Vertex &bottomLeft = v[0], &bottomRight = v[1], &topLeft = v[2], &topRight = v[5];
    // The picture must be laid on the quad without a skew, along the axes or across them.
    const float du = bottomRight.u - bottomLeft.u, dv = topLeft.v - bottomLeft.v;
    const float duUp = topLeft.u - bottomLeft.u, dvAcross = bottomRight.v - bottomLeft.v;
    if (topRight.u != bottomRight.u + duUp || topRight.v != topLeft.v + dvAcross)
        return -1;
    const float wide = static_cast<float>(texture->getPixelsWide()),
                high = static_cast<float>(texture->getPixelsHigh());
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
    if (std::abs(lod - level) > kNearLevel || static_cast<int>(level) > texture->getMipmapLevels())
        return -1;
    return static_cast<int>(level);
}

// Whether a quad that samples `level` of its picture, laid along the axes, puts one texel on each
// pixel with the texels' centres on the pixels' centres (a design point p lies at pixel
// `origin + p * perUnit` of the frame buffer). There the nearest texel is what filtering between
// four gives, and a rasteriser that runs on the processor spends far less on it.
bool texelOnEachPixel(const Texture* texture, int level, const Vertex* v, size_t count, Vec2 origin,
                      Vec2 perUnit)
{
    // Off by less than this over the whole quad, no pixel's filtering weighs a neighbour.
    constexpr float kDrift = 1.0f / 512;
    if (level < 0 || count != 6)
        return false;
    const Vertex &bottomLeft = v[0], &bottomRight = v[1], &topLeft = v[2];
    if (topLeft.u != bottomLeft.u || bottomRight.v != bottomLeft.v)
        return false;
    const float wide = static_cast<float>(std::max(texture->getPixelsWide() >> level, 1));
    const float high = static_cast<float>(std::max(texture->getPixelsHigh() >> level, 1));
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

// A plain mask (every pixel drawn counts) of which one upright rectangle takes in all that shows.
// A mask that holds a clip of its own is not judged: its stencil steps stand between its draws.
bool masksWholeScreen(const Clip& clip, const std::vector<Command>& commands,
                      const std::vector<Vertex>& vertices, const Rect& visible)
{
    if (clip.inverted || clip.threshold < 1.0f)
        return false;
    const auto mask = commands.begin() + static_cast<long>(clip.firstCommand) + 1;
    if (std::any_of(mask, commands.end(), [](const Command& c) { return c.step != Step::Draw; }))
        return false;
    for (size_t c = clip.firstCommand + 1; c < commands.size(); ++c)
    {
        const Command& mask = commands[c];
        for (size_t quad = 0; quad + 6 <= mask.count; quad += 6)
            if (const auto rectangle = uprightRectangle(&vertices[mask.first + quad]))
                if (contains(*rectangle, visible))
                    return true;
    }
    return false;
}

} // namespace

struct Renderer::State
{
    GLuint buffer = 0;
    GLuint white = 0;
    // The frame's draw list: every vertex in drawing order, and the steps that use them.
    std::vector<Vertex> vertices;
    std::vector<Command> commands;
    Ref<ShaderProgram> standard;
    Ref<ShaderProgram> alphaTest;
    Ref<ShaderProgram> plain;
    Ref<ShaderProgram> picture;
    // A program that does not build is tried once: its error is logged once, not every frame.
    bool alphaTestTried = false;
    bool plainTried = false;
    bool pictureTried = false;
    float projection[16] = {};
    Rect viewport;
    std::vector<Clip> clips;
    // The last frame drawn, for telling what changed since.
    bool kept = false;
    bool lastValid = false;
    std::vector<Command> lastCommands;
    std::vector<Vertex> lastVertices;
    Rect lastVisible;
    Rect lastViewport;
    std::vector<Rect> redrawn;
    // For each step of the pass being drawn, the pixel rectangles of what later opaque pictures
    // leave showing of it; none: all that lies within the pass.
    std::vector<std::vector<Rect>> shownParts;
};

// One pass over the draw list: the whole view, or only inside a rectangle of pixels.
struct Renderer::Pass
{
    Rect pixels;
    bool whole = false;
};

Renderer::Renderer() : m_state(std::make_unique<State>())
{
    makeOwnObjects();
    m_state->standard = ShaderProgram::createFromSource(ShaderProgram::standardVertexSource(),
                                                        ShaderProgram::standardFragmentSource(), "standard");
}

void Renderer::makeOwnObjects()
{
    glGenBuffers(1, &m_state->buffer);
    glGenTextures(1, &m_state->white);
    glBindTexture(GL_TEXTURE_2D, m_state->white);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    checkGl("Renderer::makeOwnObjects");
}

bool Renderer::inCurrentContext() const
{
    const State& s = *m_state;
    return glIsTexture(s.white) == GL_TRUE && (!s.standard || s.standard->isInCurrentContext());
}

// The old names died with the old context: forgotten, never deleted.
void Renderer::contextRenewed()
{
    makeOwnObjects();
    redrawWhole();
}

// Compiled when a mask first needs it: most screens never clip by alpha, and every program compiled
// before the first frame delays it.
const ShaderProgram* Renderer::alphaTestProgram()
{
    State& s = *m_state;
    if (!s.alphaTest && !std::exchange(s.alphaTestTried, true))
        s.alphaTest = ShaderProgram::createFromSource(ShaderProgram::standardVertexSource(),
                                                      kAlphaTestFragment, "alpha test");
    return s.alphaTest.get();
}

const ShaderProgram* Renderer::plainProgram()
{
    State& s = *m_state;
    if (!s.plain && !std::exchange(s.plainTried, true))
        s.plain =
            ShaderProgram::createFromSource(ShaderProgram::standardVertexSource(), kPlainFragment, "plain");
    return s.plain.get();
}

const ShaderProgram* Renderer::pictureProgram()
{
    State& s = *m_state;
    if (!s.picture && !std::exchange(s.pictureTried, true))
        s.picture = ShaderProgram::createFromSource(ShaderProgram::standardVertexSource(), kPictureFragment,
                                                    "picture");
    return s.picture.get();
}

Vec2 Renderer::pixelsPerUnit() const
{
    const State& s = *m_state;
    return {s.viewport.size.width / m_visible.size.width, s.viewport.size.height / m_visible.size.height};
}

ShaderProgram* Renderer::standardProgram() const
{
    return m_state->standard.get();
}

Renderer::~Renderer()
{
    glDeleteBuffers(1, &m_state->buffer);
    glDeleteTextures(1, &m_state->white);
    checkGl("Renderer::~Renderer");
}

void Renderer::beginFrame(const Rect& visible, const Rect& viewport)
{
    m_visible = visible;
    m_drawCalls = 0;
    m_vertices = 0;
    State& s = *m_state;
    s.clips.clear();
    s.vertices.clear();
    s.commands.clear();
    s.viewport = viewport;
    // Orthographic projection of the visible rectangle onto the viewport, column-major.
    float* m = s.projection;
    std::fill(m, m + 16, 0.0f);
    m[0] = 2.0f / visible.size.width;
    m[5] = 2.0f / visible.size.height;
    m[10] = -1.0f;
    m[12] = -1.0f - visible.minX() * m[0];
    m[13] = -1.0f - visible.minY() * m[5];
    m[15] = 1.0f;
}

void Renderer::endFrame()
{
    submit();
    m_lastDrawCalls = m_drawCalls;
    m_lastVertices = m_vertices;
}

void Renderer::drawQuad(const Texture* texture, BlendMode blend, const ShaderProgram* program,
                        const Vertex (&c)[4])
{
    const Vertex triangles[6] = {c[0], c[1], c[2], c[2], c[1], c[3]};
    drawTriangles(texture, blend, program, triangles, 6);
}

void Renderer::drawTriangles(const Texture* texture, BlendMode blend, const ShaderProgram* program,
                             const Vertex* vertices, size_t count)
{
    State& s = *m_state;
    if (count == 0)
        return;
    float threshold = 0;
    const bool writesMask = !s.clips.empty() && s.clips.back().writing;
    if (writesMask)
    {
        if (s.clips.back().ignored)
            return;
        threshold = s.clips.back().threshold;
        program = threshold < 1.0f ? alphaTestProgram() : nullptr;
    }
    if (!program)
        program = s.standard.get();
    // Without a program (its shader did not build, or there is no GL context) nothing can be drawn.
    if (!program)
        return;
    const bool ownBlending = !writesMask && blend == BlendMode::Normal && program == s.standard.get();
    if (!writesMask && program == s.standard.get() && leavesNoTrace(vertices, count))
        return;
    if (!writesMask)
        for (Clip& clip : s.clips)
            clip.showsContent = true;
    const bool clipped =
        std::any_of(s.clips.begin(), s.clips.end(), [](const Clip& clip) { return !clip.open; });
    const bool blends = !covers(texture, blend, program, vertices, count);
    // The standard program without a picture, or writing a mask that takes every pixel drawn,
    // needs no sampling.
    if (program == s.standard.get() && (!texture || writesMask))
    {
        program = plainProgram();
        texture = nullptr;
        if (!program)
            return;
    }
    else if (program == s.standard.get() && !writesMask && untinted(vertices, count))
    {
        // Where it does not build, the standard program draws the same pixels.
        if (const ShaderProgram* picture = pictureProgram())
            program = picture;
    }
    const Rect bounds = boundsOf(vertices, count);
    const Vec2 perUnit = pixelsPerUnit();
    const int level = exactLevel(texture, vertices, count, perUnit);
    const Vec2 origin(s.viewport.minX() - m_visible.minX() * perUnit.x,
                      s.viewport.minY() - m_visible.minY() * perUnit.y);
    const bool nearest = texelOnEachPixel(texture, level, vertices, count, origin, perUnit);
    const bool coversWhereOpaque =
        ownBlending && (!texture || area(texture->opaqueWithin()) > 0) && largeEnoughToHide(bounds, perUnit);
    Command* last = s.commands.empty() ? nullptr : &s.commands.back();
    const bool joins = last && last->step == Step::Draw && last->texture == texture && last->blend == blend &&
                       last->blends == blends && last->program == program && last->threshold == threshold &&
                       last->level == level && last->count + count <= kMaxBatchVertices;
    // A batch samples the nearest texel only where all of its pictures lie texel on pixel.
    if (joins)
    {
        last->bounds = last->bounds.united(bounds);
        last->nearest = last->nearest && nearest;
        last->coversWhereOpaque = last->coversWhereOpaque || coversWhereOpaque;
    }
    else
    {
        Command draw;
        draw.texture = texture;
        draw.blend = blend;
        draw.blends = blends;
        draw.program = program;
        draw.threshold = threshold;
        draw.level = level;
        draw.nearest = nearest;
        draw.textureSerial = texture ? texture->serial() : 0;
        draw.writesMask = writesMask;
        draw.clipped = clipped;
        draw.coversWhereOpaque = coversWhereOpaque;
        if (texture)
        {
            draw.opaqueTexels = texture->opaqueWithin();
            draw.texels = Size(static_cast<float>(texture->getPixelsWide()),
                               static_cast<float>(texture->getPixelsHigh()));
        }
        else
            draw.opaqueTexels = Rect(0, 0, 1, 1);
        draw.bounds = bounds;
        draw.first = s.vertices.size();
        s.commands.push_back(draw);
        last = &s.commands.back();
    }
    last->count += count;
    s.vertices.insert(s.vertices.end(), vertices, vertices + count);
}

// Walks the list from the front of the screen back, gathering the rectangles that opaque pictures
// fill outside any clip, and the opaque parts of pictures opaque within (a panel with rounded
// corners); a draw whose part within the rectangle drawn is wholly behind one of them
// is left out, and a large one that they hide in part is drawn only where it still shows. Masks
// are always drawn, since they write the stencil and not the screen. True when one opaque picture
// fills all of the rectangle, so that nothing of what was there shows.
bool Renderer::hideCovered(const Rect& drawn, const Rect& drawnPixels)
{
    State& s = *m_state;
    std::vector<Rect> opaque, opaquePixels;
    s.shownParts.resize(s.commands.size());
    for (size_t c = s.commands.size(); c-- > 0;)
    {
        Command& command = s.commands[c];
        s.shownParts[c].clear();
        if (command.step != Step::Draw || command.writesMask)
            continue;
        const std::optional<Rect> seen = overlap(command.bounds, drawn);
        command.hidden = !seen || std::any_of(opaque.begin(), opaque.end(),
                                              [&seen](const Rect& front) { return contains(front, *seen); });
        if (!command.hidden)
            command.hidden = !showUncovered(*seen, drawnPixels, opaquePixels, s.shownParts[c]);
        if (command.hidden || (command.blends && !command.coversWhereOpaque))
            continue;
        for (size_t quad = 0; quad + 6 <= command.count; quad += 6)
            if (const auto rectangle =
                    opaqueArea(command, &s.vertices[command.first + quad], pixelsPerUnit()))
            {
                opaque.push_back(*rectangle);
                if (const Rect inside = toPixels(*rectangle, true); area(inside) > 0)
                    opaquePixels.push_back(inside);
            }
    }
    return std::any_of(opaque.begin(), opaque.end(),
                       [&drawn](const Rect& front) { return contains(front, drawn); });
}

// Where a draw that covers many pixels lies partly behind opaque pictures drawn after it, the
// pixel rectangles of what still shows go to `parts`: drawing the rest would cost its pixels for
// nothing. False when nothing of it shows.
bool Renderer::showUncovered(const Rect& seen, const Rect& drawnPixels, const std::vector<Rect>& fronts,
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

// Opaque pixels at full opacity, blended normally by the standard program, hide what is behind.
bool Renderer::covers(const Texture* texture, BlendMode blend, const ShaderProgram* program,
                      const Vertex* vertices, size_t count) const
{
    // No texture is the renderer's white one, opaque too.
    if ((texture && !texture->isOpaque()) || blend != BlendMode::Normal || program != m_state->standard.get())
        return false;
    return std::all_of(vertices, vertices + count, [](const Vertex& v) { return v.a == kOpaqueAlpha; });
}

// Each nesting level owns one stencil bit. While a mask is written, fragments never reach the
// screen and set (or, inverted, clear) the level's bit; content then needs every level's bit set.
void Renderer::beginClip(float alphaThreshold, bool inverted)
{
    State& s = *m_state;
    if (static_cast<int>(s.clips.size()) >= kMaxClipDepth)
    {
        log("error: clipping nested deeper than %d levels; the inner one is ignored", kMaxClipDepth);
        s.clips.push_back({1.0f, false, true, true});
        return;
    }
    s.clips.push_back({alphaThreshold, inverted, true, false, s.commands.size()});
    Command mask;
    mask.step = Step::BeginMask;
    mask.depth = s.clips.size();
    mask.inverted = inverted;
    s.commands.push_back(mask);
}

void Renderer::beginClippedContent()
{
    State& s = *m_state;
    Clip& clip = s.clips.back();
    clip.writing = false;
    if (!clip.ignored && masksWholeScreen(clip, s.commands, s.vertices, m_visible))
    {
        // Its stencil clear, mask and test would cost every pixel of the screen and change none.
        clip.open = true;
        dropStepsFrom(clip.firstCommand);
    }
    testStencil();
}

// Leaves out the steps from `first` on, with the vertices of their draws.
void Renderer::dropStepsFrom(size_t first)
{
    State& s = *m_state;
    const auto draw = std::find_if(s.commands.begin() + static_cast<long>(first), s.commands.end(),
                                   [](const Command& c) { return c.step == Step::Draw; });
    if (draw != s.commands.end())
        s.vertices.resize(draw->first);
    s.commands.resize(first);
}

void Renderer::endClip()
{
    State& s = *m_state;
    if (!s.clips.empty())
    {
        const Clip clip = s.clips.back();
        s.clips.pop_back();
        // Nothing was drawn inside: the mask, its stencil clear and its tests are left out, and
        // the test that follows only where the steps before it leave another.
        if (!clip.ignored && !clip.showsContent)
            dropStepsFrom(clip.firstCommand);
    }
    testStencil();
}

// Content is tested against the bits of the masks drawn; those left out wrote none. A test that
// the list already holds in force is not given again, so that a clip left out leaves no trace.
void Renderer::testStencil()
{
    const std::vector<Clip>& clips = m_state->clips;
    std::vector<Command>& commands = m_state->commands;
    Command test;
    test.step = Step::StencilTest;
    for (size_t level = 0; level < std::min<size_t>(clips.size(), kMaxClipDepth); ++level)
        if (!clips[level].open)
            test.bits |= 1u << level;
    const auto inForce = std::find_if(commands.rbegin(), commands.rend(),
                                      [](const Command& c) { return c.step != Step::Draw; });
    const bool held = inForce == commands.rend()
                          ? test.bits == 0
                          : inForce->step == Step::StencilTest && inForce->bits == test.bits;
    if (!held)
        commands.push_back(test);
}

namespace
{

void bindAttributes(const ShaderProgram& program)
{
    const auto attribute = [](int location, int size, GLenum type, bool normalised, size_t offset)
    {
        if (location < 0)
            return;
        glEnableVertexAttribArray(static_cast<GLuint>(location));
        glVertexAttribPointer(static_cast<GLuint>(location), size, type, normalised ? GL_TRUE : GL_FALSE,
                              sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(program.attributePosition(), 2, GL_FLOAT, false, offsetof(Vertex, x));
    attribute(program.attributeTexCoord(), 2, GL_FLOAT, false, offsetof(Vertex, u));
    attribute(program.attributeColor(), 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, r));
}

void beginMask(const Command& mask)
{
    const GLuint bit = 1u << (mask.depth - 1);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(mask.inverted ? 0xff : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_NEVER, mask.inverted ? 0 : 0xff, bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    checkGl("beginMask");
}

void testStencilBits(GLuint bits)
{
    if (bits == 0)
    {
        glDisable(GL_STENCIL_TEST);
        checkGl("testStencilBits");
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(bits), bits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    checkGl("testStencilBits");
}

} // namespace

void Renderer::setFrameKept(bool kept)
{
    m_state->kept = kept;
    m_state->lastValid = false;
}

bool Renderer::isFrameKept() const
{
    return m_state->kept;
}

void Renderer::redrawWhole()
{
    m_state->lastValid = false;
}

const std::vector<Rect>& Renderer::lastFrameRedrawn() const
{
    return m_state->redrawn;
}

// A rectangle in design units as whole pixels of the view, one more on each side against rounding,
// within the viewport; empty when it lies outside. A side that is not a number (from a vertex that
// is not one, or from a corner without end, whose width has no end either) reaches to the
// viewport's edge. Inner: the pixels that lie surely inside it, one fewer on each side; none for
// a rectangle with a side that is not a number.
Rect Renderer::toPixels(const Rect& world, bool inner) const
{
    const State& s = *m_state;
    if (inner && !(std::isfinite(world.minX()) && std::isfinite(world.minY()) &&
                   std::isfinite(world.maxX()) && std::isfinite(world.maxY())))
        return Rect();
    const Vec2 perUnit = pixelsPerUnit();
    const auto x = [&](float units) { return s.viewport.minX() + (units - m_visible.minX()) * perUnit.x; };
    const auto y = [&](float units) { return s.viewport.minY() + (units - m_visible.minY()) * perUnit.y; };
    // The viewport's edge first: std::max and std::min give back their first argument when the
    // other is not a number.
    const auto low = [inner](float pixels) { return inner ? std::ceil(pixels) + 1 : std::floor(pixels) - 1; };
    const auto high = [inner](float pixels)
    { return inner ? std::floor(pixels) - 1 : std::ceil(pixels) + 1; };
    const float x0 = std::max(s.viewport.minX(), low(x(world.minX())));
    const float y0 = std::max(s.viewport.minY(), low(y(world.minY())));
    const float x1 = std::min(s.viewport.maxX(), high(x(world.maxX())));
    const float y1 = std::min(s.viewport.maxY(), high(y(world.maxY())));
    if (x1 <= x0 || y1 <= y0)
        return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// A rectangle of the view's pixels in design units.
Rect Renderer::toUnits(const Rect& pixels) const
{
    const State& s = *m_state;
    const Vec2 perUnit = pixelsPerUnit();
    return Rect(m_visible.minX() + (pixels.minX() - s.viewport.minX()) / perUnit.x,
                m_visible.minY() + (pixels.minY() - s.viewport.minY()) / perUnit.y,
                pixels.size.width / perUnit.x, pixels.size.height / perUnit.y);
}

// The whole view, unless it still holds the last frame: then the pixels where this frame's list
// differs from that one's, in a few rectangles, or none at all.
std::vector<Renderer::Pass> Renderer::redrawPasses() const
{
    // More passes than this cost more in walking the list than they save in pixels.
    constexpr size_t kMostPasses = 16;
    constexpr size_t kMostChanges = 64;
    // Past this share of the view, one pass over all of it costs less than several.
    constexpr float kWholeShare = 0.5f;
    const State& s = *m_state;
    const std::vector<Pass> whole{{s.viewport, true}};
    if (!s.kept || !s.lastValid || m_visible != s.lastVisible || s.viewport != s.lastViewport)
        return whole;
    std::vector<Rect> changed;
    if (!changesBetween({s.commands, s.vertices, pixelsPerUnit()}, {s.lastCommands, s.lastVertices}, changed))
        return whole;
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
    float covered = 0;
    for (const Rect& rect : pixels)
        covered += area(rect);
    if (covered > kWholeShare * area(s.viewport))
        return whole;
    std::vector<Pass> passes;
    for (const Rect& rect : pixels)
        passes.push_back({rect, false});
    return passes;
}

// Hands the frame to GL: one upload of every vertex, then the steps in order for each pass, with
// the program, texture and blending set only where they change. A pass within a rectangle clears
// and draws only there, and leaves out what lies wholly outside it.
void Renderer::submit()
{
    State& s = *m_state;
    // The alpha test's one uniform is the threshold, which each mask carries and sets as it is
    // drawn; two thresholds in a frame would otherwise change its revision every frame.
    for (Command& command : s.commands)
        if (command.step == Step::Draw)
            command.programRevision = command.program == s.alphaTest.get() ? 0 : command.program->revision();
    const std::vector<Pass> passes = redrawPasses();
    s.redrawn.clear();
    for (const Pass& pass : passes)
        s.redrawn.push_back(pass.pixels);
    if (!passes.empty())
        replay(passes);
    s.lastCommands.swap(s.commands);
    s.lastVertices.swap(s.vertices);
    s.lastVisible = m_visible;
    s.lastViewport = s.viewport;
    s.lastValid = true;
    s.commands.clear();
    s.vertices.clear();
}

// What GL is set to while a frame is replayed, so that each draw sets only what changed.
struct Renderer::Bound
{
    const ShaderProgram* program = nullptr;
    std::optional<BlendMode> blend;
    std::optional<bool> blending;
    std::optional<GLuint> texture;
};

void Renderer::replay(const std::vector<Pass>& passes)
{
    resetState();
    uploadVertices();
    const Placement placed = placeSteps(passes);
    Bound bound;
    for (const Pass& pass : passes)
    {
        beginPass(pass);
        replayPass(pass, placed, bound);
        glDisable(GL_STENCIL_TEST);
    }
    glDisable(GL_SCISSOR_TEST);
    checkGl("Renderer::replay");
}

// Whatever else drew last, the frame starts from a known state in the whole viewport.
void Renderer::resetState()
{
    const State& s = *m_state;
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    // Each mask clears its own stencil bit as it begins, so a frame without clipping never
    // touches the stencil buffer.
    glClearColor(0, 0, 0, 1);
    glViewport(static_cast<GLint>(s.viewport.minX()), static_cast<GLint>(s.viewport.minY()),
               static_cast<GLsizei>(s.viewport.size.width), static_cast<GLsizei>(s.viewport.size.height));
    glActiveTexture(GL_TEXTURE0);
    checkGl("Renderer::resetState");
}

void Renderer::uploadVertices()
{
    const State& s = *m_state;
    glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)),
                 s.vertices.data(), GL_STREAM_DRAW);
    checkGl("Renderer::uploadVertices");
}

// Where each step lies in pixels, worked out once for all the passes within rectangles; none for
// a whole frame. A long draw has each of its pieces placed too.
Renderer::Placement Renderer::placeSteps(const std::vector<Pass>& passes) const
{
    const State& s = *m_state;
    Placement placed;
    if (passes.front().whole)
        return placed;
    for (const Command& command : s.commands)
    {
        placed.steps.push_back(toPixels(command.bounds));
        placed.firstPiece.push_back(placed.pieces.size());
        if (command.step != Step::Draw || command.count < kLongDraw)
            continue;
        const size_t piece = pieceSize(command);
        for (size_t at = 0; at < command.count; at += piece)
            placed.pieces.push_back(toPixels(boundsOf(&s.vertices[command.first + at], piece)));
    }
    placed.firstPiece.push_back(placed.pieces.size());
    return placed;
}

// Limits drawing to the pass's rectangle and clears it. The whole view is cleared, the
// letterbox's bars with it; a rectangle that an opaque picture fills needs no clearing.
void Renderer::beginPass(const Pass& pass)
{
    scissor(pass);
    const bool filled = hideCovered(pass.whole ? m_visible : toUnits(pass.pixels), pass.pixels);
    if (pass.whole || !filled)
        glClear(GL_COLOR_BUFFER_BIT);
    checkGl("Renderer::beginPass");
}

void Renderer::scissor(const Pass& pass)
{
    if (pass.whole)
    {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(pass.pixels.minX()), static_cast<GLint>(pass.pixels.minY()),
              static_cast<GLsizei>(pass.pixels.size.width), static_cast<GLsizei>(pass.pixels.size.height));
}

// Every stencil step of the list, and each draw that can show within the pass: only where it
// still shows when later opaque pictures hide some of it.
void Renderer::replayPass(const Pass& pass, const Placement& placed, Bound& bound)
{
    const State& s = *m_state;
    for (size_t c = 0; c < s.commands.size(); ++c)
    {
        const Command& command = s.commands[c];
        if (command.step == Step::BeginMask)
        {
            beginMask(command);
            continue;
        }
        if (command.step == Step::StencilTest)
        {
            testStencilBits(command.bits);
            continue;
        }
        if (command.hidden || (!pass.whole && !placed.steps[c].intersects(pass.pixels)))
            continue;
        if (s.shownParts[c].empty())
        {
            drawWithin(c, pass, placed, bound);
            continue;
        }
        for (const Rect& part : s.shownParts[c])
        {
            const Pass within{part, false};
            scissor(within);
            drawWithin(c, within, placed, bound);
        }
        scissor(pass);
    }
}

// A draw within a pass. A long one placed piece by piece sends only the runs of its pieces that
// meet the pass, so that a batch of many pictures under a few small changes is not sent whole
// for every rectangle; short gaps between runs are sent too, as one call costs more than a few
// pieces that the scissor leaves out.
void Renderer::drawWithin(size_t c, const Pass& pass, const Placement& placed, Bound& bound)
{
    constexpr size_t kBridgedPieces = 8;
    const Command& command = m_state->commands[c];
    const bool placedInPieces = !placed.steps.empty() && placed.firstPiece[c] != placed.firstPiece[c + 1];
    if (!placedInPieces || contains(pass.pixels, placed.steps[c]))
    {
        draw(command, bound, command.first, command.count);
        return;
    }
    const size_t piece = pieceSize(command);
    const size_t first = placed.firstPiece[c], end = placed.firstPiece[c + 1];
    std::optional<size_t> runStart;
    size_t runEnd = 0;
    for (size_t i = first; i < end; ++i)
    {
        if (!placed.pieces[i].intersects(pass.pixels))
            continue;
        if (runStart && i - runEnd > kBridgedPieces)
        {
            draw(command, bound, command.first + (*runStart - first) * piece, (runEnd - *runStart) * piece);
            runStart.reset();
        }
        if (!runStart)
            runStart = i;
        runEnd = i + 1;
    }
    if (runStart)
        draw(command, bound, command.first + (*runStart - first) * piece, (runEnd - *runStart) * piece);
}

// Sets the program, texture and blending where they differ from what is bound, and draws.
void Renderer::draw(const Command& command, Bound& bound, size_t first, size_t count)
{
    State& s = *m_state;
    // The alpha test's threshold differs between masks, so its program is set up for each.
    if (command.program != bound.program || command.program == s.alphaTest.get())
    {
        bound.program = command.program;
        if (bound.program == s.alphaTest.get())
            s.alphaTest->setUniform("u_alphaThreshold", command.threshold);
        bound.program->use(s.projection);
        bindAttributes(*bound.program);
    }
    const GLuint name = command.texture ? command.texture->getGlName() : s.white;
    if (bound.texture != name)
    {
        glBindTexture(GL_TEXTURE_2D, name);
        bound.texture = name;
    }
    if (command.texture)
        command.texture->sampleLevel(command.level, command.nearest);
    if (bound.blending != command.blends)
    {
        if (command.blends)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        bound.blending = command.blends;
    }
    if (bound.blend != command.blend)
    {
        if (command.blend == BlendMode::Additive)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        bound.blend = command.blend;
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    checkGl("Renderer::draw");
    ++m_drawCalls;
    m_vertices += count;
}

void Renderer::finish() const
{
    glFinish();
    checkGl("Renderer::finish");
}

std::vector<uint8_t> Renderer::readPixels(int& width, int& height) const
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    width = viewport[2];
    height = viewport[3];
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    checkGl("Renderer::readPixels");
    std::vector<uint8_t> flipped(rows.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.begin() + static_cast<long>((height - 1 - y) * stride), stride,
                    flipped.begin() + static_cast<long>(y * stride));
    return flipped;
}

} // namespace engine
