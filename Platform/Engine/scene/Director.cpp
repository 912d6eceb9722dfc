/*
 * Advances the game in fixed steps and draws the running scene as a separate job, so a host may
 * step without drawing. A scene given while another runs waits in m_pending until the next step
 * begins, which lets a timer or an action ask for a new scene without losing the one it runs in.
 * The renderer is made on first use, so the view's settings reach it from two places: when the
 * view changes and when the renderer is made.
 */
#include "Engine/scene/Director.h"

#include "Engine/action/Action.h"
#include "Engine/action/ActionManager.h"
#include "Engine/base/Object.h"
#include "Engine/host/GameView.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/Touch.h"
#include "Engine/net/Downloader.h"
#include "Engine/net/HttpClient.h"
#include "Engine/render/Renderer.h"
#include "Engine/render/ShaderProgram.h"
#include "Engine/render/Texture.h"
#include "Engine/render/TextureCache.h"
#include "Engine/scene/Scene.h"
#include "Engine/scene/Scheduler.h"

namespace engine
{

Director* Director::getInstance()
{
    // Never destroyed: nodes reach it from their destructors until the process ends.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()), m_actions(std::make_unique<ActionManager>()),
      m_dispatcher(std::make_unique<EventDispatcher>())
{
}

// Defined here, where the types held by unique_ptr are complete; the header only declares them.
Director::~Director() = default;

void Director::runScene(Scene* scene)
{
    if (!scene)
        return;
    if (!m_running)
    {
        // Set before onEnter, so a scene that calls runScene while entering takes the replacement
        // path below.
        m_running = scene;
        scene->onEnter();
        scene->finishEnter();
        return;
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    // The last request before a step wins; null leaves an earlier request standing.
    if (scene)
        m_pending = scene;
}

void Director::swapPendingScene()
{
    if (!m_pending)
        return;
    // Taken out of m_pending before any hook runs, so a replacement requested by onExit or onEnter
    // waits for the next step.
    Ref<Scene> next = std::move(m_pending);
    // `old` ends with this block: the director lets go of the old scene before the next one
    // enters.
    if (Ref<Scene> old = std::move(m_running))
    {
        old->onExit();
        old->cleanup();
    }
    m_running = next;
    next->onEnter();
    next->finishEnter();
}

void Director::setGameView(GameView* view)
{
    // The owning overload passes its own pointer through here and keeps its view; a different
    // pointer, null included, destroys the owned one.
    m_view = view;
    if (m_ownedView.get() != view)
        m_ownedView.reset();
    if (m_renderer)
        m_renderer->setKeepsPicture(m_view && m_view->keepsPicture());
}

void Director::setGameView(std::unique_ptr<GameView> view)
{
    m_ownedView = std::move(view);
    setGameView(m_ownedView.get());
}

void Director::stopAnimation()
{
    m_animating = false;
}

void Director::startAnimation()
{
    m_animating = true;
}

void Director::setFrame(Size drawable, Rect viewport)
{
    // A drawable of a new size holds no pixels of the last frame, the bars' included.
    if (m_renderer && drawable != m_drawable)
        m_renderer->redrawWhole();
    m_drawable = drawable;
    m_viewport = viewport;
}

void Director::setDesignResolution(Size design)
{
    m_design = design;
}

float Director::getViewScale() const
{
    // Height alone decides: a viewport 1440 high over a design 1920 high gives 0.75.
    return m_viewport.size.height / m_design.height;
}

Size Director::getVisibleSize() const
{
    const float scale = getViewScale();
    // At scale 0.75 a viewport 1080 wide shows 1440 design units. A viewport of no height falls
    // back to the design width.
    return Size(scale > 0 ? m_viewport.size.width / scale : m_design.width, m_design.height);
}

Vec2 Director::getVisibleOrigin() const
{
    return Vec2();
}

Rect Director::getViewport() const
{
    return m_viewport;
}

Vec2 Director::frameToDesign(Vec2 pixels) const
{
    const float scale = getViewScale();
    const float x = (pixels.x - m_viewport.minX()) / scale;
    // Flips y and takes off the lower bar. With a drawable 2120 high, a viewport from 100 and
    // scale 1, pixel row 100 becomes 1920, the top of the design.
    const float y = (m_drawable.height - pixels.y - m_viewport.minY()) / scale;
    return getVisibleOrigin() + Vec2(x, y);
}

void Director::stepFrame()
{
    swapPendingScene();
    if (m_animating)
    {
        // The set interval, not measured time, so a late frame makes no longer step.
        const float dt = static_cast<float>(m_interval);
        m_actions->tick(dt);
        m_scheduler->tick(dt);
    }
    // Outside the animation test: loads and requests still complete while timers and actions are
    // frozen.
    TextureCache::getInstance()->pollCompletions();
    HttpClient::getInstance()->pollCompletions();
    Downloader::pollAll();
    drainReleasePool();
    ++m_frames;
}

Renderer& Director::getRenderer()
{
    if (!m_renderer)
    {
        m_renderer = std::make_unique<Renderer>();
        m_renderer->setKeepsPicture(m_view && m_view->keepsPicture());
    }
    return *m_renderer;
}

bool Director::remakeGlObjects()
{
    if (!m_renderer || m_renderer->inCurrentContext())
        return false;
    Texture::remakeAll();
    ShaderProgram::remakeAll();
    m_renderer->contextRenewed();
    return true;
}

int Director::getDrawCalls() const
{
    return m_renderer ? m_renderer->lastFrameDrawCalls() : 0;
}

void Director::drawFrame()
{
    buildFrame();
    submitFrame();
}

// A resize or a swap can reach the driver before the window hears of it, and hand the frame a new
// buffer: the driver, asked for each frame, says what the buffer holds. A frame is drawn whole
// unless the buffer still holds one of the last few frames, at the size that was drawn.
void Director::followBackBuffer(Renderer& renderer)
{
    if (!m_view || !renderer.keepsPicture())
        return;
    const GameView::BackBuffer held = m_view->backBuffer();
    if (held.pixels != m_heldPixels)
        renderer.redrawWhole();
    renderer.setBufferAge(held.age);
    m_heldPixels = held.pixels;
}

void Director::buildFrame()
{
    // The buffer's state has to be known before beginFrame. Without a running scene the frame is
    // still begun, so that submitFrame has one to end.
    Renderer& renderer = getRenderer();
    followBackBuffer(renderer);
    renderer.beginFrame(getVisibleRect(), m_viewport);
    if (m_running)
        m_running->visit(renderer, Transform::identity(), false);
}

void Director::submitFrame()
{
    getRenderer().endFrame();
}

void Director::shutdown()
{
    // Dropped first, so a waiting scene never enters. The running scene then leaves while the
    // dispatcher and renderer still exist, and the renderer goes before the view, which
    // setGameView may destroy.
    m_pending.reset();
    if (Ref<Scene> old = std::move(m_running))
    {
        old->onExit();
        old->cleanup();
    }
    drainReleasePool();
    m_dispatcher->removeAllListeners();
    m_renderer.reset();
    m_animating = true;
    setGameView(nullptr);
}

} // namespace engine
