/*
 * Switches between the home, map and level scenes by way of a loading scene. Each GoTo function
 * hands its sheet list to the resource loader and returns a transfer scene that carries the
 * target's name. mySceneFactory later turns that name into the real scene, so the names in both
 * places must agree.
 */
#include "SceneSwitch.h"

#include "CommonTransferScene.h"
#include "ScreenServices.h"
#include "UI/Game/SceneGame.h"
#include "UI/Home/SceneHome.h"
#include "UI/Map/SceneStage.h"

#include "Engine/scene/Scene.h"

#include <map>

namespace
{

const std::vector<std::string> kMapSheets = {"zolly_yum_spine_box_#.plist", "target_icon_#.plist",
                                             "Waiting_#.plist"};

const std::vector<std::string> kLevelSheets = {
    "baozha9_#.plist",          "hengxiao01_#.plist", "hengxiao02_#.plist",     "line01_#.plist",
    "line02_#.plist",           "line03_#.plist",     "putongxiaochu_#.plist",  "hechengteshuqizi_#.plist",
    "yidongquan_#.plist",       "bigbang01_#.plist",  "board_new_tile_#.plist", "target_icon_#.plist",
    "game_screen_icon_#.plist", "caodui_#.plist",
};

// The obstacle and feature sheets, appended after the fixed ones.
const std::vector<std::string> kLevelFeatureSheets = {
    "tengman_#.plist",
    "bug1_#.plist",
    "bug2_#.plist",
    "qiaokelironghua_#.plist",
    "chuansongmen_#.plist",
    "qizibianse_#.plist",
    "effect_transboard_#.plist",
    "effect_qqlion_star_#.plist",
    "effect_jam_#.plist",
};

// Registers the sheets before the transfer scene is created, and passes the same name for both of
// its arguments.
engine::Scene* loadingSceneFor(const std::string& nextScene, const std::vector<std::string>& sheets)
{
    Common::AutoResourceLoader::GetInstance()->SetCustomRes(sheets);
    return Common::CommonTransferScene::createScene(nextScene, nextScene);
}

} // namespace

// Appends the text unless it is already listed, keeping the order of first appearance.
void addStringToList(std::vector<std::string>& list, const std::string& text)
{
    for (const auto& existing : list)
        if (existing == text)
            return;
    list.push_back(text);
}

engine::Scene* GoToHomeScene()
{
    return loadingSceneFor("HomeScene", {});
}

engine::Scene* GoToMapScene()
{
    return loadingSceneFor("StageScene", kMapSheets);
}

engine::Scene* GoToGameScene()
{
    // Works on a copy because the fixed list is const and shared by later calls.
    std::vector<std::string> sheets = kLevelSheets;
    for (const auto& sheet : kLevelFeatureSheets)
        addStringToList(sheets, sheet);
    return loadingSceneFor("GameScene", sheets);
}

// Fits SceneFactory::Factory. Returns null for an unknown name or when the builder itself returns
// null.
engine::Scene* mySceneFactory(const std::string& name)
{
    using Builder = engine::Scene* (*)();
    // Built once, on the first call.
    static const std::map<std::string, Builder> builders = {
        {"HomeScene", &CSceneHome::createScene},
        {"StageScene", &CSceneStage::createScene},
        {"GameScene", &CSceneGame::createScene},
    };
    const auto found = builders.find(name);
    if (found == builders.end())
        return nullptr;
    engine::Scene* scene = found->second();
    if (scene)
        scene->setName(name);
    return scene;
}
