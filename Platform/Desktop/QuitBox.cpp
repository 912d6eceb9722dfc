#include "Desktop/QuitBox.h"

#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <optional>
#include <string>
#include <vector>

// The window library's own message box places itself from the parent's position counted twice when
// no window manager frames the game, which puts it at or past the window's corner; this box is
// placed by the game itself.
namespace desktop
{

namespace
{

constexpr int kWidth = 400, kHeight = 170;
constexpr int kButtonWidth = 140, kButtonHeight = 52, kButtonTop = 96, kButtonGap = 40;
constexpr int kQuestionMiddle = 50;
constexpr int kQuestionPoints = 28, kButtonPoints = 24;
constexpr Uint32 kPollMilliseconds = 10;
constexpr const char* kFont = "font.ttf";
constexpr const char* kTitle = "Quillmere";
constexpr const char* kQuestion = "Leave the game?";
constexpr SDL_Color kPaper{255, 243, 220, 255}, kEdge{190, 120, 50, 255}, kInk{107, 56, 18, 255},
    kLabel{255, 255, 255, 255}, kStayFill{76, 175, 58, 255}, kQuitFill{59, 111, 224, 255};

struct Button
{
    const char* label;
    SDL_Rect rect;
    SDL_Color fill;
    bool answer;
};

const Button kButtons[] = {
    {"Stay",
     {(kWidth - kButtonGap) / 2 - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight},
     kStayFill,
     false},
    {"Quit", {(kWidth + kButtonGap) / 2, kButtonTop, kButtonWidth, kButtonHeight}, kQuitFill, true},
};

void fill(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color colour)
{
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer, &rect);
}

void outline(SDL_Renderer* renderer, SDL_Rect rect, SDL_Color colour, int thickness)
{
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    for (int i = 0; i < thickness; ++i, rect = {rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2})
        SDL_RenderDrawRect(renderer, &rect);
}

// Draws the text with its middle at (x, y).
void text(SDL_Renderer* renderer, TTF_Font* font, const char* words, SDL_Color colour, int x, int y)
{
    if (!font)
        return;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, words, colour);
    if (!surface)
        return;
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface))
    {
        const SDL_Rect at{x - surface->w / 2, y - surface->h / 2, surface->w, surface->h};
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
}

class Box
{
public:
    explicit Box(SDL_Window* game)
    {
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(game, &x, &y);
        SDL_GetWindowSize(game, &w, &h);
        window = SDL_CreateWindow(kTitle, x + (w - kWidth) / 2, y + (h - kHeight) / 2, kWidth, kHeight,
                                  SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_UTILITY);
        if (!window)
            return;
        SDL_SetWindowModalFor(window, game);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        const std::string font = engine::FileUtils::getInstance()->fullPathForFilename(kFont);
        if ((TTF_WasInit() || TTF_Init() == 0) && !font.empty())
        {
            questionFont = TTF_OpenFont(font.c_str(), kQuestionPoints);
            buttonFont = TTF_OpenFont(font.c_str(), kButtonPoints);
        }
        if (!questionFont || !buttonFont)
            engine::log("error: the quit box has no font %s", kFont);
        SDL_RaiseWindow(window);
    }
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;
    ~Box()
    {
        for (TTF_Font* font : {questionFont, buttonFont})
            if (font)
                TTF_CloseFont(font);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
    }

    bool opened() const { return window && renderer; }

    bool ask()
    {
        draw();
        std::vector<SDL_Event> forTheGame;
        std::optional<bool> answer;
        SDL_Event event;
        // The window library's own wait may wake itself with an event sent to the box's window just
        // as the box closes, which ends the program with an X error: the box looks for events instead.
        while (!answer)
        {
            if (!SDL_PollEvent(&event))
            {
                SDL_Delay(kPollMilliseconds);
                continue;
            }
            if (!(answer = answerIn(event)) && !ownEvent(event))
                forTheGame.push_back(event);
        }
        // What came for the game's window while the box was up is handled once it is gone.
        for (SDL_Event& kept : forTheGame)
            SDL_PushEvent(&kept);
        return answer.value_or(true);
    }

private:
    void draw()
    {
        fill(renderer, {0, 0, kWidth, kHeight}, kPaper);
        outline(renderer, {0, 0, kWidth, kHeight}, kEdge, 4);
        text(renderer, questionFont, kQuestion, kInk, kWidth / 2, kQuestionMiddle);
        for (const Button& button : kButtons)
        {
            fill(renderer, button.rect, button.fill);
            text(renderer, buttonFont, button.label, kLabel, button.rect.x + button.rect.w / 2,
                 button.rect.y + button.rect.h / 2);
        }
        SDL_RenderPresent(renderer);
    }

    bool ownEvent(const SDL_Event& event)
    {
        const Uint32 id = SDL_GetWindowID(window);
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == id)
        {
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN)
                draw();
            return true;
        }
        return (event.type == SDL_MOUSEMOTION && event.motion.windowID == id) ||
               ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
                event.button.windowID == id) ||
               event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    }

    // The keys answer in whichever of the two windows has the keyboard, on their release, as the
    // game's back key does: a release left over would otherwise reach the game and ask again.
    std::optional<bool> answerIn(const SDL_Event& event) const
    {
        const Uint32 id = SDL_GetWindowID(window);
        switch (event.type)
        {
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.windowID == id && event.window.event == SDL_WINDOWEVENT_CLOSE)
                return false;
            return std::nullopt;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
                return false;
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                return true;
            return std::nullopt;
        case SDL_MOUSEBUTTONUP:
            if (event.button.windowID != id || event.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            for (const Button& button : kButtons)
            {
                const SDL_Point at{event.button.x, event.button.y};
                if (SDL_PointInRect(&at, &button.rect))
                    return button.answer;
            }
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    TTF_Font* questionFont = nullptr;
    TTF_Font* buttonFont = nullptr;
};

} // namespace

bool confirmQuit(SDL_Window* game)
{
    // Opening and closing another window can leave no drawing context current.
    SDL_Window* drawing = SDL_GL_GetCurrentWindow();
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    bool answer = true;
    {
        Box box(game);
        if (box.opened())
            answer = box.ask();
        else
            engine::log("error: the quit box cannot open: %s", SDL_GetError());
    }
    if (drawing && context)
        SDL_GL_MakeCurrent(drawing, context);
    // The keyboard went to the box; with no window manager to hand it back, it would go nowhere.
    SDL_RaiseWindow(game);
    SDL_SetWindowInputFocus(game);
    return answer;
}

} // namespace desktop
