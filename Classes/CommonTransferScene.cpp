#include "CommonTransferScene.h"

#include "SceneFactory.h"
#include "ScreenServices.h"
#include "UILoadingLayer.h"

#include "Engine/base/Log.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/io/FileUtils.h"
#include "Engine/render/TextureCache.h"
#include "Engine/scene/Director.h"

namespace Common
{

namespace
{
const char* const kLoadingScreenName = "UILoading";
}

bool CommonTransferScene::isLaunch = true;

engine::Scene* CommonTransferScene::createScene(const std::string& nextScene, const std::string& resName)
{
    engine::Scene* scene = engine::Scene::create();
    if (!scene)
        return nullptr;
    if (auto* layer = create(nextScene, resName.empty() ? nextScene : resName))
        scene->addChild(layer);
    return scene;
}

CommonTransferScene* CommonTransferScene::create(const std::string& nextScene, const std::string& resName)
{
    return engine::create<CommonTransferScene>(nextScene, resName);
}

bool CommonTransferScene::init(const std::string& nextScene, const std::string& resName)
{
    SetNextScene(nextScene);
    SetNextSceneResName(resName);
    return init();
}

unsigned CommonTransferScene::GetResourceCount(const std::string& name)
{
    auto* files = engine::FileUtils::getInstance();
    unsigned count = 0;
    while (files->isFileExist(
        files->fullPathForFilename(ResourceCache::GenPlistGroupPrefix(name, static_cast<int>(count)))))
        ++count;
    return count;
}

bool CommonTransferScene::init()
{
    if (!engine::Layer::init())
        return false;
    // Nothing below the loading screen takes a touch while it is shown.
    auto* guard = engine::TouchListener::create();
    guard->setSwallowTouches(true);
    guard->onBegan = [](engine::Touch*) { return true; };
    engine::Director::getInstance()->getEventDispatcher().addListener(guard, this);

    auto* screen = UILoadingLayer::create();
    if (!screen)
        return false;
    screen->setName(kLoadingScreenName);
    addChild(screen);
    return true;
}

void CommonTransferScene::onEnter()
{
    engine::Layer::onEnter();
    startLoading();
    scheduleUpdate();
}

void CommonTransferScene::startLoading()
{
    auto* cache = ResourceCache::GetInstance();
    auto* loader = AutoResourceLoader::GetInstance();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    const std::string sceneName = running ? running->getName() : std::string();

    cache->ClearResCount();
    loader->UnloadResource();
    loader->UnLoadCommonResource(sceneName, m_nextSceneResName);
    cache->SetLoadTotalCount(GetResourceCount(m_nextSceneResName));
    loader->LoadCommonResource(sceneName, m_nextSceneResName);
    loader->LoadResource(m_nextSceneResName);
}

void CommonTransferScene::update(float /*dt*/)
{
    auto* cache = ResourceCache::GetInstance();
    const unsigned loaded = cache->GetLoadedCount();
    const unsigned total = cache->GetLoadTotalCount();
    engine::log("Load = %ld : %ld", static_cast<long>(loaded), static_cast<long>(total));

    auto* screen = static_cast<UILoadingLayer*>(getChildByName(kLoadingScreenName));
    // Nothing to load counts as all of it loaded.
    const double share = total == 0 ? 100.0 : loaded * 100.0 / total;
    screen->setCompleteProgress(static_cast<float>(share));

    if (cache->IsLoadingComplete() && screen->getTimerToComplete())
        finishLoading();
}

void CommonTransferScene::finishLoading()
{
    engine::log("%s", ("textures still decoding: " +
                       std::to_string(engine::TextureCache::getInstance()->pendingCount()))
                          .c_str());
    unscheduleUpdate();
    if (engine::Scene* next = SceneFactory::GetInstance()->NewScene(m_nextScene))
    {
        engine::Director::getInstance()->replaceScene(next);
        isLaunch = false;
    }
}

} // namespace Common
