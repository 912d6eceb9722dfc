#include "Engine/render/Renderer.h"

#include "Engine/render/DrawList.h"
#include "Engine/render/FramePlanner.h"
#include "Engine/render/GlCheck.h"
#include "Engine/render/ShaderProgram.h"
#include "Engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <optional>
#include <utility>

namespace engine
{
namespace
{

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

Picture pictureOf(const Texture* texture)
{
    if (!texture)
        return {};
    return {texture,
            texture->serial(),
            texture->isOpaque(),
            texture->getPixelsWide(),
            texture->getPixelsHigh(),
            texture->getMipmapLevels(),
            texture->opaqueWithin()};
}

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

void beginMask(const BeginMaskStep& mask)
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

void scissor(const Rect& pixels, bool whole)
{
    if (whole)
    {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(pixels.minX()), static_cast<GLint>(pixels.minY()),
              static_cast<GLsizei>(pixels.size.width), static_cast<GLsizei>(pixels.size.height));
}

} // namespace

// The renderer's own GL objects and programs, which the planner chooses among.
struct Renderer::State : PlanPrograms
{
    GLuint buffer = 0;
    GLuint white = 0;
    Ref<ShaderProgram> standardOne;
    Ref<ShaderProgram> alphaTestOne;
    Ref<ShaderProgram> plainOne;
    Ref<ShaderProgram> pictureOne;
    // A program that does not build is tried once: its error is logged once, not every frame.
    bool alphaTestTried = false;
    bool plainTried = false;
    bool pictureTried = false;
    float projection[16] = {};
    FramePlanner planner{*this};

    const ShaderProgram* standard() override { return standardOne.get(); }
    // Compiled when a mask first needs it: most screens never clip by alpha, and every program
    // compiled before the first frame delays it.
    const ShaderProgram* alphaTest() override
    {
        return made(alphaTestOne, alphaTestTried, kAlphaTestFragment, "alpha test");
    }
    const ShaderProgram* plain() override { return made(plainOne, plainTried, kPlainFragment, "plain"); }
    const ShaderProgram* picture() override
    {
        return made(pictureOne, pictureTried, kPictureFragment, "picture");
    }
    uint64_t revision(const ShaderProgram* program) const override { return program->revision(); }

    static const ShaderProgram* made(Ref<ShaderProgram>& program, bool& tried, const char* fragment,
                                     const char* name)
    {
        if (!program && !std::exchange(tried, true))
            program = ShaderProgram::createFromSource(ShaderProgram::standardVertexSource(), fragment, name);
        return program.get();
    }
};

Renderer::Renderer() : m_state(std::make_unique<State>())
{
    makeOwnObjects();
    m_state->standardOne = ShaderProgram::createFromSource(
        ShaderProgram::standardVertexSource(), ShaderProgram::standardFragmentSource(), "standard");
}

Renderer::~Renderer()
{
    glDeleteBuffers(1, &m_state->buffer);
    glDeleteTextures(1, &m_state->white);
    checkGl("Renderer::~Renderer");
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
    return glIsTexture(s.white) == GL_TRUE && (!s.standardOne || s.standardOne->isInCurrentContext());
}

// The old names died with the old context: forgotten, never deleted.
void Renderer::contextRenewed()
{
    makeOwnObjects();
    redrawWhole();
}

ShaderProgram* Renderer::standardProgram() const
{
    return m_state->standardOne.get();
}

void Renderer::beginFrame(const Rect& visible, const Rect& viewport)
{
    m_visible = visible;
    m_drawCalls = 0;
    m_vertices = 0;
    m_state->planner.beginFrame(visible, viewport);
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
    FramePlanner& planner = m_state->planner;
    const FramePlan& plan = planner.planFrame();
    if (!plan.passes.empty())
        replay(plan);
    planner.finishFrame();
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
    m_state->planner.drawTriangles(pictureOf(texture), blend, program, vertices, count);
}

void Renderer::beginClip(float alphaThreshold, bool inverted)
{
    m_state->planner.beginClip(alphaThreshold, inverted);
}

void Renderer::beginClippedContent()
{
    m_state->planner.beginClippedContent();
}

void Renderer::endClip()
{
    m_state->planner.endClip();
}

void Renderer::setKeepsPicture(bool keeps)
{
    m_state->planner.setKeepsPicture(keeps);
}

bool Renderer::keepsPicture() const
{
    return m_state->planner.keepsPicture();
}

void Renderer::setBufferAge(int age)
{
    m_state->planner.setBufferAge(age);
}

void Renderer::redrawWhole()
{
    m_state->planner.redrawWhole();
}

const std::vector<Rect>& Renderer::lastFrameRedrawn() const
{
    return m_state->planner.lastFrameRedrawn();
}

// What GL is set to while a frame is replayed, so that each draw sets only what changed.
struct Renderer::Bound
{
    const ShaderProgram* program = nullptr;
    std::optional<BlendMode> blend;
    std::optional<bool> blending;
    std::optional<GLuint> texture;
};

// Hands the frame to GL: one upload of every vertex, then each pass's steps in order, with the
// program, texture and blending set only where they change.
void Renderer::replay(const FramePlan& plan)
{
    const FramePlanner& planner = m_state->planner;
    resetState();
    uploadVertices();
    Bound bound;
    for (const PlannedPass& pass : plan.passes)
    {
        scissor(pass.pixels, pass.whole);
        if (pass.clears)
            glClear(GL_COLOR_BUFFER_BIT);
        checkGl("Renderer::beginPass");
        for (const PassAction& action : pass.actions)
        {
            if (const auto* stencil = std::get_if<StencilAction>(&action))
            {
                const Step& step = planner.steps()[stencil->step];
                if (const auto* mask = std::get_if<BeginMaskStep>(&step))
                    beginMask(*mask);
                else
                    testStencilBits(std::get<StencilTestStep>(step).bits);
            }
            else if (const auto* limit = std::get_if<ScissorAction>(&action))
                scissor(limit->pixels, limit->whole);
            else if (const auto* run = std::get_if<RunAction>(&action))
                draw(std::get<DrawStep>(planner.steps()[run->step]), bound, run->first, run->count);
        }
        glDisable(GL_STENCIL_TEST);
    }
    glDisable(GL_SCISSOR_TEST);
    checkGl("Renderer::replay");
}

// Whatever else drew last, the frame starts from a known state in the whole viewport.
void Renderer::resetState()
{
    const Rect& viewport = m_state->planner.viewport();
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    // Each mask clears its own stencil bit as it begins, so a frame without clipping never
    // touches the stencil buffer.
    glClearColor(0, 0, 0, 1);
    glViewport(static_cast<GLint>(viewport.minX()), static_cast<GLint>(viewport.minY()),
               static_cast<GLsizei>(viewport.size.width), static_cast<GLsizei>(viewport.size.height));
    glActiveTexture(GL_TEXTURE0);
    checkGl("Renderer::resetState");
}

void Renderer::uploadVertices()
{
    const std::vector<Vertex>& vertices = m_state->planner.vertices();
    glBindBuffer(GL_ARRAY_BUFFER, m_state->buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    checkGl("Renderer::uploadVertices");
}

// Sets the program, texture and blending where they differ from what is bound, and draws.
void Renderer::draw(const DrawStep& step, Bound& bound, size_t first, size_t count)
{
    State& s = *m_state;
    // The alpha test's threshold differs between masks, so its program is set up for each.
    if (step.program != bound.program || step.alphaTested)
    {
        bound.program = step.program;
        if (step.alphaTested)
            s.alphaTestOne->setUniform("u_alphaThreshold", step.threshold);
        bound.program->use(s.projection);
        bindAttributes(*bound.program);
    }
    const GLuint name = step.texture ? step.texture->getGlName() : s.white;
    if (bound.texture != name)
    {
        glBindTexture(GL_TEXTURE_2D, name);
        bound.texture = name;
    }
    if (step.texture)
        step.texture->sampleLevel(step.level, step.nearest);
    if (bound.blending != step.blends)
    {
        if (step.blends)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        bound.blending = step.blends;
    }
    if (bound.blend != step.blend)
    {
        if (step.blend == BlendMode::Additive)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        bound.blend = step.blend;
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
