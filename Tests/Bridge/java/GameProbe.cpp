// The test's window on the game inside the library: it only reads what is on screen and in the
// level (the running scene, named nodes where they are drawn, moves left, the board) and the clock,
// and pins the seed of the boards that levels start with, so that a test plays the same game each
// run. It installs no other handler, posts nothing and calls nothing that a host would not call.
#include "DevelopmentKit/Widget/KVZButton.h"
#include "GameData/DataSave.h"
#include "Match/control/GameDirector.h"
#include "ScreenState.h"
#include "UI/Dialog/AddMoveAd.h"
#include "UI/Dialog/ReadyLayer.h"
#include "UI/Game/SceneGame.h"
#include "UI/Game/UIGameLayer.h"
#include "UI/Map/LayerScrollMap.h"

#include "support/NodeSearch.h"
#include "support/SwapChoice.h"

#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"
#include "Engine/widget/ScrollView.h"

#include <jni.h>

#include <string>
#include <vector>

namespace
{

using testsupport::findNode;
using testsupport::findNodeOfType;

engine::Scene* running()
{
    return engine::Director::getInstance()->getRunningScene();
}

// Design units (y up) to surface pixels (y down), the way the host's touches come.
jfloatArray pixels(JNIEnv* env, engine::Vec2 design)
{
    const engine::Director* director = engine::Director::getInstance();
    const float scale = director->getViewScale();
    const engine::Vec2 visible = design - director->getVisibleOrigin();
    const engine::Rect viewport = director->getViewport();
    const jfloat point[2] = {viewport.minX() + visible.x * scale,
                             director->getDrawableSize().height - viewport.minY() - visible.y * scale};
    jfloatArray result = env->NewFloatArray(2);
    env->SetFloatArrayRegion(result, 0, 2, point);
    return result;
}

jfloatArray pixelsOf(JNIEnv* env, const engine::Node* node)
{
    if (!node)
        return nullptr;
    return pixels(env, node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                         : node->getPosition());
}

} // namespace

extern "C"
{

    // Its own, so that loading it does not run the game's start hook a second time.
    JNIEXPORT jint JNI_OnLoad(JavaVM*, void*)
    {
        return JNI_VERSION_1_6;
    }

    // Level starts from now on draw their boards from this seed and the ones after it.
    JNIEXPORT void JNICALL Java_org_gridloom_cpp_GameProbe_pinBoardSeed(JNIEnv*, jclass, jlong seed)
    {
        CSceneGame::setBoardSeedSource([next = static_cast<unsigned long long>(seed)]() mutable
                                       { return next++; });
    }

    JNIEXPORT jstring JNICALL Java_org_gridloom_cpp_GameProbe_scene(JNIEnv* env, jclass)
    {
        return env->NewStringUTF(running() ? running()->getName().c_str() : "");
    }

    JNIEXPORT jfloatArray JNICALL Java_org_gridloom_cpp_GameProbe_node(JNIEnv* env, jclass, jstring name)
    {
        const char* characters = env->GetStringUTFChars(name, nullptr);
        const std::string text = characters ? characters : "";
        env->ReleaseStringUTFChars(name, characters);
        return pixelsOf(env, findNode(running(), text));
    }

    // The map's button for the level, when the map shows it open.
    JNIEXPORT jfloatArray JNICALL Java_org_gridloom_cpp_GameProbe_mapLevel(JNIEnv* env, jclass, jint level)
    {
        auto* map = static_cast<LayerScrollMap*>(findNode(running(), "LayerScrollMap"));
        if (!map)
            return nullptr;
        for (const auto& child : map->getScrollView()->getContainer()->getChildren())
            if (auto* button = dynamic_cast<KVZButton*>(child.get());
                button && button->getTag() == level && button->getEnable())
                return pixelsOf(env, button);
        return nullptr;
    }

    JNIEXPORT jfloatArray JNICALL Java_org_gridloom_cpp_GameProbe_readyStart(JNIEnv* env, jclass)
    {
        auto* ready = findNodeOfType<ReadyLayer>(running());
        return ready ? pixelsOf(env, ready->getStartButton()) : nullptr;
    }

    // The size the game draws at, in pixels, as "width x height".
    JNIEXPORT jstring JNICALL Java_org_gridloom_cpp_GameProbe_drawableSize(JNIEnv* env, jclass)
    {
        const engine::Size size = engine::Director::getInstance()->getDrawableSize();
        const std::string text = std::to_string(static_cast<int>(size.width)) + " x " +
                                 std::to_string(static_cast<int>(size.height));
        return env->NewStringUTF(text.c_str());
    }

    JNIEXPORT jboolean JNICALL Java_org_gridloom_cpp_GameProbe_continueOffered(JNIEnv*, jclass)
    {
        return findNodeOfType<AddMoveAd>(running()) != nullptr;
    }

    // The continue offer's close button, by which the player turns the offer down.
    JNIEXPORT jfloatArray JNICALL Java_org_gridloom_cpp_GameProbe_continueClose(JNIEnv* env, jclass)
    {
        auto* offer = findNodeOfType<AddMoveAd>(running());
        return offer ? pixelsOf(env, offer->getCloseButton()) : nullptr;
    }

    JNIEXPORT jint JNICALL Java_org_gridloom_cpp_GameProbe_level(JNIEnv*, jclass)
    {
        return Play_LevelID;
    }

    JNIEXPORT jboolean JNICALL Java_org_gridloom_cpp_GameProbe_tutorialShown(JNIEnv*, jclass)
    {
        return Play_GuideType != GuideTypeNone;
    }

    JNIEXPORT jint JNICALL Java_org_gridloom_cpp_GameProbe_movesLeft(JNIEnv*, jclass)
    {
        return CSceneGame::getInstance() ? GameDirector::getInstance()->getRemainStep() : -1;
    }

    JNIEXPORT jboolean JNICALL Java_org_gridloom_cpp_GameProbe_waitsForInput(JNIEnv*, jclass)
    {
        return CSceneGame::getInstance() && GameDirector::getInstance()->getMatchState() == LoopWaitInput;
    }

    // Whether the level's pause button takes touches, as the back key asks before it pauses.
    JNIEXPORT jboolean JNICALL Java_org_gridloom_cpp_GameProbe_pauseEnabled(JNIEnv*, jclass)
    {
        return CSceneGame::getInstance() && uiGameLayer && uiGameLayer->getPauseBtn() &&
               uiGameLayer->getPauseBtn()->getEnable();
    }

    JNIEXPORT jint JNICALL Java_org_gridloom_cpp_GameProbe_matchState(JNIEnv*, jclass)
    {
        return CSceneGame::getInstance() ? GameDirector::getInstance()->getMatchState() : -1;
    }

    JNIEXPORT jboolean JNICALL Java_org_gridloom_cpp_GameProbe_levelOver(JNIEnv*, jclass)
    {
        if (!CSceneGame::getInstance())
            return true;
        const int state = GameDirector::getInstance()->getMatchState();
        return state == LoopGameOver || state == LoopOver;
    }

    JNIEXPORT jfloatArray JNICALL Java_org_gridloom_cpp_GameProbe_cell(JNIEnv* env, jclass, jint column,
                                                                       jint row)
    {
        const MatchVec2 p = GameDirector::getInstance()->pointForColumnRow(column, row);
        return pixels(env, engine::Vec2(p.x, p.y));
    }

    // The swap that does least for the level's missions: column, row of each piece.
    JNIEXPORT jintArray JNICALL Java_org_gridloom_cpp_GameProbe_losingSwap(JNIEnv* env, jclass)
    {
        const MatchSwap* swap = testsupport::chooseSwap(testsupport::Aim::Lose);
        if (!swap)
            return nullptr;
        const jint cells[4] = {swap->piecesA->getColumn(), swap->piecesA->getRow(),
                               swap->piecesB->getColumn(), swap->piecesB->getRow()};
        jintArray result = env->NewIntArray(4);
        env->SetIntArrayRegion(result, 0, 4, cells);
        return result;
    }

    // Whether the save data lets the host show its advertisement when the app comes back.
    JNIEXPORT jboolean JNICALL Java_org_gridloom_cpp_GameProbe_resumeAdAllowed(JNIEnv*, jclass)
    {
        return CDataSave::getInstance()->showAds_enterBackground();
    }

    // The game's clock: the fixed steps it has made, in seconds.
    JNIEXPORT jdouble JNICALL Java_org_gridloom_cpp_GameProbe_gameSeconds(JNIEnv*, jclass)
    {
        const engine::Director* director = engine::Director::getInstance();
        return static_cast<double>(director->getFrameCount()) * director->getAnimationInterval();
    }

} // extern "C"
