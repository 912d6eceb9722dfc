// The window and its GL ES 2 context. Offscreen (SDL_VIDEODRIVER=offscreen) it needs no display,
// which is how tests run the real engine.
#pragma once

#include "Engine/base/Types.h"
#include "Engine/host/GameView.h"
#include "Engine/render/Image.h"

#include <memory>
#include <string>

namespace engine
{

class DriverBuffer;

class Window : public GameView
{
public:
    struct Options
    {
        std::string title = "Quillmere";
        int width = 540;
        int height = 960;
        bool resizable = true;
        bool hidden = false;
        // Draws into a context of its own with no display at all, whatever display there is.
        bool offscreen = false;
    };

    // Null, with the reason in `error`, when there is no display or no GL ES context. On X11 it makes
    // the context through EGL, or through GLX where EGL gives none.
    static std::unique_ptr<Window> open(const Options& options, std::string& error);
    ~Window() override;

    // Drawable size in pixels (larger than the window size on dense displays).
    Size drawableSize() const override;
    Size windowSize() const;
    void present() override;
    // Whether the driver has a way to tell what the back buffer holds, and what it holds as the
    // next frame begins, asked for every frame.
    bool keepsPicture() const override;
    BackBuffer backBuffer() const override;
    std::string title() const;
    void setSize(int width, int height);
    // The picture the desktop shows for the window (title bar, task bar, switcher).
    void setIcon(const Image& icon);
    void* sdlWindow() const { return m_window; }

private:
    Window() = default;
    void* m_window = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<DriverBuffer> m_driver;
};

} // namespace engine
