// Runs the frame loop: the scene on screen, the design resolution, timers, actions and drawing.
//
// The game steps at a fixed rate (60 times a second by default) whatever the display does: the
// host calls stepFrame() once per game frame and drawFrame() when it wants a picture.
#pragma once

#include "Engine/base/Object.h"
#include "Engine/base/Types.h"

#include <memory>

namespace engine
{

class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;
class Renderer;
class GameView;

class Director
{
public:
    static Director* getInstance();

    // Scenes. The first scene starts at once; a replacement is swapped in at the start of the
    // next frame, the old scene leaving before the new one enters.
    void runScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_running.get(); }

    // Stopping freezes timers and actions; restarting goes on from where they were, with no jump.
    void stopAnimation();
    void startAnimation();

    // The view the game draws on; null until the platform or the game's launch gives one. The
    // borrowed form leaves it to the giver, the owned form keeps it until shutdown.
    GameView* getGameView() const { return m_view; }
    void setGameView(GameView* view);
    void setGameView(std::unique_ptr<GameView> view);

    // Seconds per game frame.
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double getAnimationInterval() const { return m_interval; }
    // Design units per texture unit of the art (0.5 in this game).
    void setContentScaleFactor(float factor) { m_contentScale = factor; }
    float getContentScaleFactor() const { return m_contentScale; }

    // The frame (drawable pixels) and the design resolution, fixed-height: the height always fits
    // and the visible width follows the frame's shape.
    void setFrameSize(Size pixels) { setFrame(pixels, Rect(Vec2(), pixels)); }
    // The drawable's size and the part of it that shows the game (the rest are bars).
    void setFrame(Size drawable, Rect viewport);
    Size getFrameSize() const { return m_viewport.size; }
    Size getDrawableSize() const { return m_drawable; }
    void setDesignResolution(Size design);
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }
    Size getWinSize() const { return getVisibleSize(); }
    // Pixels per design unit, and the drawable's pixel rectangle holding the design.
    float getViewScale() const;
    Rect getViewport() const;
    // Drawable pixels (y down, as windows report them) to design units (y up).
    Vec2 frameToDesign(Vec2 pixels) const;

    // One game frame: swaps a pending scene, runs timers and actions for one interval, then
    // drains the release pool.
    void stepFrame();
    // Draws the running scene into the current GL frame buffer: buildFrame then submitFrame.
    void drawFrame();
    // Walks the running scene into the renderer's draw list; nothing reaches GL yet.
    void buildFrame();
    // Hands the draw list to GL.
    void submitFrame();
    uint64_t getFrameCount() const { return m_frames; }
    // Draw calls of the last drawFrame.
    int getDrawCalls() const;

    Scheduler& getScheduler() { return *m_scheduler; }
    ActionManager& getActionManager() { return *m_actions; }
    EventDispatcher& getEventDispatcher() { return *m_dispatcher; }
    Renderer& getRenderer();
    // For a host whose GL context can be lost (a phone app sent to the background): with a new
    // context current, every texture, shader program and label page is made again in it from the
    // package or the pixels kept for it. False, doing nothing, while the current context still
    // holds them or before anything was drawn.
    bool remakeGlObjects();

    // Leaves the running scene and drops everything the director keeps.
    void shutdown();

private:
    Director();
    ~Director();
    void swapPendingScene();
    void followBackBuffer(Renderer& renderer);

    GameView* m_view = nullptr;
    std::unique_ptr<GameView> m_ownedView;
    Ref<Scene> m_running;
    Ref<Scene> m_pending;
    bool m_animating = true;
    double m_interval = 1.0 / 60.0;
    float m_contentScale = 1.0f;
    Size m_drawable{1080, 1920};
    // The size of the view's buffer, as its driver gave it, when the last frame was drawn.
    Size m_heldPixels;
    Rect m_viewport{0, 0, 1080, 1920};
    Size m_design{1080, 1920};
    uint64_t m_frames = 0;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actions;
    std::unique_ptr<EventDispatcher> m_dispatcher;
    std::unique_ptr<Renderer> m_renderer;
};

} // namespace engine
