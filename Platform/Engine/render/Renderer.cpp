#include "Engine/render/Renderer.h"

#include "Engine/base/Log.h"
#include "Engine/render/ShaderProgram.h"
#include "Engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <algorithm>

namespace engine
{
namespace
{

constexpr int kMaxClipDepth = 8;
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

} // namespace

struct Renderer::State
{
    GLuint buffer = 0;
    GLuint white = 0;
    std::vector<Vertex> vertices;
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Normal;
    const ShaderProgram* program = nullptr;
    Ref<ShaderProgram> standard;
    Ref<ShaderProgram> alphaTest;
    float projection[16] = {};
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
    m_state->alphaTest = ShaderProgram::createFromSource(ShaderProgram::standardVertexSource(),
                                                         kAlphaTestFragment, "alpha test");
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
    m_state->clips.clear();
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(static_cast<GLint>(viewport.minX()), static_cast<GLint>(viewport.minY()),
               static_cast<GLsizei>(viewport.size.width), static_cast<GLsizei>(viewport.size.height));
    glEnable(GL_BLEND);
    // Orthographic projection of the visible rectangle onto the viewport, column-major.
    float* m = m_state->projection;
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
    flush();
    glDisable(GL_STENCIL_TEST);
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
    if (!s.clips.empty() && s.clips.back().writing && s.clips.back().ignored)
        return;
    if (!s.clips.empty() && s.clips.back().writing)
        program = s.clips.back().threshold < 1.0f ? s.alphaTest.get() : nullptr;
    if (!program)
        program = s.standard.get();
    if (texture != s.texture || blend != s.blend || program != s.program ||
        s.vertices.size() + count > kMaxBatchVertices)
    {
        flush();
        s.texture = texture;
        s.blend = blend;
        s.program = program;
    }
    s.vertices.insert(s.vertices.end(), vertices, vertices + count);
}

void Renderer::flush()
{
    State& s = *m_state;
    if (s.vertices.empty() || !s.program)
    {
        s.vertices.clear();
        return;
    }
    const ShaderProgram& program = *s.program;
    if (!s.clips.empty() && s.clips.back().writing && &program == s.alphaTest.get())
        s.alphaTest->setUniform("u_alphaThreshold", s.clips.back().threshold);
    program.use(s.projection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture ? s.texture->getGlName() : s.white);
    if (s.blend == BlendMode::Additive)
        glBlendFunc(GL_ONE, GL_ONE);
    else
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)),
                 s.vertices.data(), GL_STREAM_DRAW);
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
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.vertices.size()));
    ++m_drawCalls;
    s.vertices.clear();
}

// Each nesting level owns one stencil bit. While a mask is written, fragments never reach the
// screen and set (or, inverted, clear) the level's bit; content then needs every level's bit set.
void Renderer::beginClip(float alphaThreshold, bool inverted)
{
    flush();
    State& s = *m_state;
    if (static_cast<int>(s.clips.size()) >= kMaxClipDepth)
    {
        log("error: clipping nested deeper than %d levels; the inner one is ignored", kMaxClipDepth);
        s.clips.push_back({1.0f, false, true, true});
        return;
    }
    s.clips.push_back({alphaThreshold, inverted, true});
    const GLuint bit = 1u << (s.clips.size() - 1);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(inverted ? 0xff : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_NEVER, inverted ? 0 : 0xff, bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
}

void Renderer::beginClippedContent()
{
    flush();
    m_state->clips.back().writing = false;
    applyStencil();
}

void Renderer::endClip()
{
    flush();
    if (!m_state->clips.empty())
        m_state->clips.pop_back();
    applyStencil();
}

void Renderer::applyStencil()
{
    const size_t depth = std::min<size_t>(m_state->clips.size(), kMaxClipDepth);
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
