/*
 * Stands in for a window with several back buffers, so that partial redraws can be checked against
 * whole ones. backBuffer() steps through the ring by frame count, binds the next buffer and tells
 * its age, and lastFrame() reads whatever that left bound. wholeFrame() draws the scene on one
 * more buffer outside the ring, then binds the ring's buffer again. The GL context that made the
 * buffers must be current for each of these calls and for the destructor.
 */
#include "support/RotatingBuffers.h"

#include "Engine/render/Renderer.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"

#include <GLES2/gl2.h>
#include <stdexcept>

namespace testsupport
{

// The size is taken once here, and count must be at least 1, since the ring's first buffer is
// bound at the end.
RotatingBuffers::RotatingBuffers(engine::GameView& view, int count)
    : m_view(view), m_size(view.drawableSize())
{
    for (int i = 0; i < count; ++i)
        m_buffers.push_back(make());
    // Kept out of m_buffers, so the modulo in backBuffer() never hands it out.
    m_whole = make();
    // make() leaves its own framebuffer bound, so the first of the ring has to be bound again.
    bind(m_buffers[m_current]);
}

RotatingBuffers::~RotatingBuffers()
{
    m_renderer.reset();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Joins the ring now that no more frames come, so that one loop frees them all.
    m_buffers.push_back(m_whole);
    for (const Buffer& buffer : m_buffers)
    {
        glDeleteFramebuffers(1, &buffer.framebuffer);
        glDeleteTextures(1, &buffer.colour);
        glDeleteRenderbuffers(1, &buffer.stencil);
    }
}

// A colour picture to read back and a stencil for clipping, as a window's buffer has them.
RotatingBuffers::Buffer RotatingBuffers::make() const
{
    const auto width = static_cast<GLsizei>(m_size.width), height = static_cast<GLsizei>(m_size.height);
    Buffer buffer;
    glGenTextures(1, &buffer.colour);
    glBindTexture(GL_TEXTURE_2D, buffer.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and this texture has one level only.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenRenderbuffers(1, &buffer.stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glGenFramebuffers(1, &buffer.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, buffer.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, buffer.colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer.stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the GL context makes no framebuffer with a stencil");
    return buffer;
}

void RotatingBuffers::bind(const Buffer& buffer) const
{
    glBindFramebuffer(GL_FRAMEBUFFER, buffer.framebuffer);
}

engine::GameView::BackBuffer RotatingBuffers::backBuffer() const
{
    // With three buffers, frames 0 to 2 tell age 0; frame 3 comes back to buffer 0 and tells 3.
    const size_t frame = m_frames++;
    m_current = frame % m_buffers.size();
    bind(m_buffers[m_current]);
    // Each was last drawn as many frames ago as there are buffers; none before its first frame.
    const bool told = frame >= m_buffers.size() && !m_tellNoAge;
    // The request holds for one frame only.
    m_tellNoAge = false;
    return {m_size, told ? static_cast<int>(m_buffers.size()) : 0};
}

Screenshot RotatingBuffers::lastFrame() const
{
    Screenshot shot;
    shot.rgba = engine::Director::getInstance()->getRenderer().readPixels(shot.width, shot.height);
    return shot;
}

Screenshot RotatingBuffers::wholeFrame()
{
    engine::Director* director = engine::Director::getInstance();
    if (!m_renderer)
        m_renderer = std::make_unique<engine::Renderer>();
    bind(m_whole);
    m_renderer->beginFrame(director->getVisibleRect(), director->getViewport());
    if (engine::Scene* scene = director->getRunningScene())
        scene->visit(*m_renderer, engine::Transform::identity(), false);
    m_renderer->endFrame();
    Screenshot shot;
    shot.rgba = m_renderer->readPixels(shot.width, shot.height);
    // Without this, lastFrame() and further drawing would use the whole picture's buffer.
    bind(m_buffers[m_current]);
    return shot;
}

} // namespace testsupport
