/*
 * Drives the game from the window. Each pass of run() first runs the steps left by later(), then
 * handles the waiting events, lets the pacer step the director, and draws if a step was owed or no
 * picture has been shown yet. Input goes through the director's dispatcher or the text input, with
 * mouse positions first turned into design coordinates by toDesign(). The view that those
 * coordinates depend on is set by fitView(), at construction and after each size change. The loop
 * ends through m_running, which is tested only between passes, so a pass already begun still
 * finishes.
 */
#include "Desktop/DesktopLoop.h"

#include "Desktop/Letterbox.h"
#include "Engine/host/FramePacer.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/TextInput.h"
#include "Engine/render/Renderer.h"
#include "Engine/scene/Director.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <thread>

namespace desktop
{
namespace
{

// The mouse acts as one finger: its press, moves and release share this touch number, so the
// dispatcher can tell that they belong together.
constexpr int kMouseTouch = 0;
// Design units the content moves per wheel notch.
constexpr float kWheelStep = 120.0f;

engine::EventDispatcher& input()
{
    return engine::Director::getInstance()->getEventDispatcher();
}

} // namespace

// Both references are kept, so the window and the life cycle must outlive the loop.
DesktopLoop::DesktopLoop(engine::Window& window, engine::AppLifecycle& lifecycle)
    : m_window(window), m_lifecycle(lifecycle)
{
    fitView();
}

// Counts the director's frames, not wall time: 3600 frames at an interval of 1/60 give 60 seconds.
// The present interval is applied to the whole count.
double DesktopLoop::playSeconds() const
{
    const engine::Director* director = engine::Director::getInstance();
    return static_cast<double>(director->getFrameCount()) * director->getAnimationInterval();
}

// Gives the director the whole drawable and the 9:16 part of it for the game. A drawable of
// 1000x1600 gives a part of 900x1600, with a bar of 50 pixels on each side.
void DesktopLoop::fitView()
{
    const engine::Size drawable = m_window.drawableSize();
    engine::Director::getInstance()->setFrame(drawable, fitPortrait(drawable));
}

engine::Vec2 DesktopLoop::toDesign(int windowX, int windowY) const
{
    // Window coordinates are in points; on dense displays the drawable has more pixels.
    const engine::Size points = m_window.windowSize(), pixels = m_window.drawableSize();
    // With a window 540 points wide and a drawable of 1080 pixels the factor is 2, so x = 100
    // becomes 200. A side of zero points keeps the factor 1 rather than divide by zero.
    const float sx = points.width > 0 ? pixels.width / points.width : 1;
    const float sy = points.height > 0 ? pixels.height / points.height : 1;
    return engine::Director::getInstance()->frameToDesign(
        engine::Vec2(static_cast<float>(windowX) * sx, static_cast<float>(windowY) * sy));
}

void DesktopLoop::handleEvents()
{
    SDL_Event event;
    // Empties the queue, so that the director's steps that follow in this pass see all the input
    // waiting so far.
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        case SDL_QUIT:
            m_running = false;
            break;
        case SDL_WINDOWEVENT:
            // What the window showed may be gone; the next picture is drawn whole.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN)
                engine::Director::getInstance()->getRenderer().redrawWhole();
            // A test of its own, not an else of the one above: a restored or shown window needs
            // both the whole redraw and the return to the foreground.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                m_lifecycle.enterBackground();
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                     event.window.event == SDL_WINDOWEVENT_SHOWN)
                m_lifecycle.enterForeground();
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                fitView();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
            {
                m_mouseDown = true;
                input().touchBegan(kMouseTouch, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is not a touch. The flag also keeps a release
            // from ending a touch that never began here.
            if (m_mouseDown)
                input().touchMoved(kMouseTouch, toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown)
            {
                m_mouseDown = false;
                input().touchEnded(kMouseTouch, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEWHEEL:
        {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // Undoes the system's reversed scrolling, so that the same turn of the wheel moves the
            // content the same way. A notch of y = 1, or of y = -1 marked as flipped, gives -120
            // in both cases.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input().wheelScrolled(toDesign(x, y),
                                  engine::Vec2(static_cast<float>(-event.wheel.x) * kWheelStep * flip,
                                               static_cast<float>(-event.wheel.y) * kWheelStep * flip));
            break;
        }
        case SDL_KEYDOWN:
            // The repeats of a held escape key are dropped, so one press gives one Back; backspace
            // keeps its repeats and goes on deleting.
            if (event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat)
                input().keyPressed(engine::KeyCode::Back);
            else if (event.key.keysym.sym == SDLK_BACKSPACE)
                engine::TextInput::getInstance()->deleteBackward();
            else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                engine::TextInput::getInstance()->submit();
            break;
        case SDL_TEXTINPUT:
            engine::TextInput::getInstance()->insertText(event.text.text);
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE)
                input().keyReleased(engine::KeyCode::Back);
            break;
        default:
            break;
        }
    }
}

void DesktopLoop::run()
{
    engine::Director* director = engine::Director::getInstance();
    // A display that syncs also holds each present to its refresh; the sleep below paces the rest.
    SDL_GL_SetSwapInterval(1);
    engine::FramePacer pacer;
    pacer.startFrom(Clock::now());
    while (m_running)
    {
        // The steps are moved to a local list first, because a step may call later() itself. Its
        // new step then lands in the emptied m_later and runs in the next pass, instead of growing
        // the list being walked.
        std::vector<std::function<void()>> steps;
        steps.swap(m_later);
        for (auto& step : steps)
            step();
        handleEvents();

        // Taken before the drawing, and the sleep below is counted from it, so the time spent
        // drawing comes off the sleep. If that moment has already passed, the sleep returns at
        // once.
        const Clock::time_point now = Clock::now();
        const int due = pacer.stepDirector(now);
        const double interval = director->getAnimationInterval();
        if (m_lifecycle.inBackground())
        {
            // Nothing is drawn in the background, but the passes go on, since the event that
            // brings the window back has to be polled. An interval of 1/60 second is cut to 16
            // whole milliseconds.
            SDL_Delay(static_cast<Uint32>(interval * 1000));
            continue;
        }
        // Nothing changes between steps, so a pass that owes none draws nothing; the first
        // picture is drawn at once.
        if (due > 0 || m_framesDrawn == 0)
            drawFrame();
        // Events that arrive meanwhile wait for the next step, which is the first to read them.
        if (m_running)
            std::this_thread::sleep_until(
                now + std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double>(pacer.secondsUntilDue(interval))));
    }
}

void DesktopLoop::drawFrame()
{
    engine::Director::getInstance()->drawFrame();
    m_window.present();
    // Counted after the present, so the message below follows a picture that was really handed to
    // the window.
    ++m_framesDrawn;
    if (m_quitAfterFirstFrame)
    {
        std::puts("first frame");
        // Output to a pipe is buffered; the flush lets a program timing the start read the line
        // now and not at exit.
        std::fflush(stdout);
        m_running = false;
    }
}

} // namespace desktop
