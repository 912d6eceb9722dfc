#include "Engine/render/Renderer.h"

#include "Engine/base/Log.h"
#include "Engine/render/ShaderProgram.h"
#include "Engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <optional>

namespace engine
{
namespace
{

constexpr int kMaxClipDepth = 8;
constexpr uint8_t kOpaqueAlpha = 255;
// Longer batches are split, so that one draw call stays within what any driver takes well.
constexpr size_t kMaxBatchVertices = 6 * 4096;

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

struct Clip
{
    float threshold;
    bool inverted;
    bool writing;
    // Past the stencil's depth: its mask is dropped and its content clipped by the outer masks only.
    bool ignored = false;
};

// What the frame's draw list holds, replayed in order by endFrame.
enum class Step
{
    Draw,        // triangles [first, first + count) of the frame's vertices
    BeginMask,   // clears the stencil bit of `depth` and starts writing it
    StencilTest, // content is drawn where the bits of the first `depth` masks are set
};

struct Command
{
    Step step = Step::Draw;
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Normal;
    // Normal blending of a picture that covers what is behind it is a plain write, which costs
    // the rasteriser no read of the frame.
    bool blends = true;
    const ShaderProgram* program = nullptr;
    // The alpha test's threshold, for masks written with it.
    float threshold = 0;
    size_t first = 0;
    size_t count = 0;
    size_t depth = 0;
    bool inverted = false;
};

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
    float projection[16] = {};
    Rect viewport;
    std::vector<Clip> clips;
};

Renderer::Renderer() : m_state(std::make_unique<State>())
{
    glGenBuffers(1, &m_state->buffer);
    glGenTextures(1, &m_state->white);
    glBindTexture(GL_TEXTURE_2D, m_state->white);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_state->standard = ShaderProgram::createFromSource(ShaderProgram::standardVertexSource(),
                                                        ShaderProgram::standardFragmentSource(), "standard");
}

// Compiled when a mask first needs it: most screens never clip by alpha, and every program compiled
// before the first frame delays it.
const ShaderProgram* Renderer::alphaTestProgram()
{
    State& s = *m_state;
    if (!s.alphaTest)
        s.alphaTest = ShaderProgram::createFromSource(ShaderProgram::standardVertexSource(), kAlphaTestFragment,
                                                      "alpha test");
    return s.alphaTest.get();
}

ShaderProgram* Renderer::standardProgram() const
{
    return m_state->standard.get();
}

Renderer::~Renderer()
{
    glDeleteBuffers(1, &m_state->buffer);
    glDeleteTextures(1, &m_state->white);
}

void Renderer::beginFrame(const Rect& visible, const Rect& viewport)
{
    m_visible = visible;
    m_drawCalls = 0;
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
    float threshold = 0;
    if (!s.clips.empty() && s.clips.back().writing)
    {
        if (s.clips.back().ignored)
            return;
        threshold = s.clips.back().threshold;
        program = threshold < 1.0f ? alphaTestProgram() : nullptr;
    }
    if (!program)
        program = s.standard.get();
    const bool blends = !covers(texture, blend, program, vertices, count);
    Command* last = s.commands.empty() ? nullptr : &s.commands.back();
    const bool joins = last && last->step == Step::Draw && last->texture == texture && last->blend == blend &&
                       last->blends == blends && last->program == program && last->threshold == threshold &&
                       last->count + count <= kMaxBatchVertices;
    if (!joins)
    {
        Command draw;
        draw.texture = texture;
        draw.blend = blend;
        draw.blends = blends;
        draw.program = program;
        draw.threshold = threshold;
        draw.first = s.vertices.size();
        s.commands.push_back(draw);
        last = &s.commands.back();
    }
    last->count += count;
    s.vertices.insert(s.vertices.end(), vertices, vertices + count);
}

// Opaque pixels at full opacity, blended normally by the standard program, hide what is behind.
bool Renderer::covers(const Texture* texture, BlendMode blend, const ShaderProgram* program,
                      const Vertex* vertices, size_t count) const
{
    if (!texture || !texture->isOpaque() || blend != BlendMode::Normal || program != m_state->standard.get())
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
    s.clips.push_back({alphaThreshold, inverted, true});
    Command mask;
    mask.step = Step::BeginMask;
    mask.depth = s.clips.size();
    mask.inverted = inverted;
    s.commands.push_back(mask);
}

void Renderer::beginClippedContent()
{
    m_state->clips.back().writing = false;
    testStencil();
}

void Renderer::endClip()
{
    if (!m_state->clips.empty())
        m_state->clips.pop_back();
    testStencil();
}

void Renderer::testStencil()
{
    Command test;
    test.step = Step::StencilTest;
    test.depth = std::min<size_t>(m_state->clips.size(), kMaxClipDepth);
    m_state->commands.push_back(test);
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
}

void testStencilBits(size_t depth)
{
    if (depth == 0)
    {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    const GLuint bits = (1u << depth) - 1;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(bits), bits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

} // namespace

// Hands the frame to GL: one upload of every vertex, then the steps in order, with the program,
// texture and blending set only where they change.
void Renderer::submit()
{
    State& s = *m_state;
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    // Each mask clears its own stencil bit as it begins, so a frame without clipping never
    // touches the stencil buffer.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(static_cast<GLint>(s.viewport.minX()), static_cast<GLint>(s.viewport.minY()),
               static_cast<GLsizei>(s.viewport.size.width), static_cast<GLsizei>(s.viewport.size.height));
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)), s.vertices.data(),
                 GL_STREAM_DRAW);
    const ShaderProgram* program = nullptr;
    std::optional<BlendMode> blend;
    std::optional<bool> blending;
    std::optional<GLuint> texture;
    for (const Command& command : s.commands)
    {
        if (command.step == Step::BeginMask)
        {
            beginMask(command);
            continue;
        }
        if (command.step == Step::StencilTest)
        {
            testStencilBits(command.depth);
            continue;
        }
        // The alpha test's threshold differs between masks, so its program is set up for each.
        if (command.program != program || command.program == s.alphaTest.get())
        {
            program = command.program;
            if (program == s.alphaTest.get())
                s.alphaTest->setUniform("u_alphaThreshold", command.threshold);
            program->use(s.projection);
            bindAttributes(*program);
        }
        const GLuint name = command.texture ? command.texture->getGlName() : s.white;
        if (texture != name)
        {
            glBindTexture(GL_TEXTURE_2D, name);
            texture = name;
        }
        if (blending != command.blends)
        {
            if (command.blends)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            blending = command.blends;
        }
        if (blend != command.blend)
        {
            if (command.blend == BlendMode::Additive)
                glBlendFunc(GL_ONE, GL_ONE);
            else
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            blend = command.blend;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(command.first), static_cast<GLsizei>(command.count));
        ++m_drawCalls;
    }
    glDisable(GL_STENCIL_TEST);
    s.commands.clear();
    s.vertices.clear();
}

void Renderer::finish() const
{
    glFinish();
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
    std::vector<uint8_t> flipped(rows.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.begin() + static_cast<long>((height - 1 - y) * stride), stride,
                    flipped.begin() + static_cast<long>(y * stride));
    return flipped;
}

} // namespace engine
