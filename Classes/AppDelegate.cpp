/*
 * Launch runs in a single line: a view is found or opened, the director is set up, the host is
 * connected, data and layout are loaded, and last the home scene is run. Without a view the launch
 * returns false before any of the later steps. Later steps use what earlier ones load, so the
 * order in applicationDidFinishLaunching matters. The background and foreground handlers form a
 * pair: the frame loop and sound that the first stops, the second starts again.
 */
#include "AppDelegate.h"

#include "BuildSettings.h"
#include "SceneFactory.h"
#include "SceneSwitch.h"
#include "ScreenServices.h"
#include "UI/Game/SceneGame.h"

#include "Common/Bridge/HostEntries.h"
#include "Engine/base/Log.h"
#include "Engine/host/Window.h"
#include "Engine/io/FileUtils.h"
#include "Engine/scene/Director.h"

namespace
{

constexpr engine::Size kDesignResolution{1080, 1920};
constexpr double kFrameSeconds = 1.0f / 60;
constexpr const char* kStartUpPromotion = placementName(AdPlacement::Home);
const char* const kWindowTitle = "Quillmere";
const char* const kForegroundMessage = "applicationWillEnterForeground";

const char* const kSearchPaths[] = {
    "autores", "autores/single", "autores/singlepot", "autores/json", "music", "fonts", "data", "spine",
    "effect",  "Grid",           "autospine",
};

// The view the platform made for its window or surface, or else a window of the game's own.
bool haveGameView(engine::Director* director)
{
    if (director->getGameView())
        return true;
    // Reached only when the director has no view yet, so a window is not opened over an existing
    // one.
    engine::Window::Options options;
    options.title = kWindowTitle;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::open(options, error);
    if (!window)
    {
        engine::log("the game has no view to draw on: %s", error.c_str());
        return false;
    }
    // The size is read while the local pointer still owns the window; after the move below it is
    // null.
    director->setFrameSize(window->drawableSize());
    director->setGameView(std::move(window));
    return true;
}

// The update begins only once both loads have returned. The launch asks CDataSave about the
// start-up promotion, so this must run before that question.
void bringDataUp()
{
    Common::UpdateCtrl::getInstance()->loadLocal();
    // The configuration's database is closed again before the save database opens on the one
    // shared connection.
    CDataGame::getInstance()->loadData();
    CDataSave::getInstance()->loadData();
    Common::UpdateCtrl::getInstance()->beginUpdate();
}

void loadLayout()
{
    CUIEdit::loadEditableGroupsDate();
    CUIEdit::enableUIEdit(false);
    CUIEdit::setUIConfigOutputPath(BuildSettings::kLayoutOutputPath);
}

// The host's calls into the game (the desktop program's relay, or the JNI exports) go through the
// bridge's entries; a watched video continues the level that is open, and nothing elsewhere.
void connectHost()
{
    Common::HostEntries::installHostCallbacks();
    // The level is looked up when a video succeeds, not when the handler is installed, so the
    // launch can connect the host before any level exists.
    Common::HostEntries::setVideoSuccessHandler(
        []
        {
            if (CSceneGame* level = CSceneGame::getInstance())
                level->reborn();
        });
}

} // namespace

bool AppDelegate::applicationDidFinishLaunching()
{
    auto* director = engine::Director::getInstance();
    if (!haveGameView(director))
        return false;
    director->setDesignResolution(kDesignResolution);
    director->setAnimationInterval(kFrameSeconds);
    director->setContentScaleFactor(kContentScale);

    // Added before bringDataUp and loadLayout, so that file lookups made there can already use
    // these folders.
    for (const char* path : kSearchPaths)
        engine::FileUtils::getInstance()->addSearchPath(path);
    Common::SceneFactory::GetInstance()->SetCustomFactory([](const std::string& name)
                                                          { return mySceneFactory(name); });
    connectHost();

    bringDataUp();
    loadLayout();
    if (CDataSave::getInstance()->showAds_gameStart())
        ADCall::showFullPost(kStartUpPromotion);

    director->runScene(GoToHomeScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
    LayerOrderCtrl::getInstance()->sendMsg(0);
    VoiceControl::shared()->pauseMusic();
    VoiceControl::shared()->pauseAllEffects();
    // The host is called only when the save data answers false; on true it hears nothing.
    if (!CDataSave::getInstance()->showAds_enterBackground())
        ADCall::setResumeAdOffNextTime();
    CDataSave::getInstance()->syncUnlimitConsumeInDB();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    Common::NotificationCenter::getInstance()->broadcast(kForegroundMessage);
    VoiceControl::shared()->resumeMusic();
    VoiceControl::shared()->resumeAllEffects();
}

std::unique_ptr<engine::Application> createApplication()
{
    return std::make_unique<AppDelegate>();
}
