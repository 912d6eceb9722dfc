// The analytics facade of the screens. Only level start, win and loss reach the host (as a level
// text); every other report is accepted and dropped, so screens may report freely.
#pragma once

#include <string>

class QJUmeng
{
public:
    QJUmeng() = delete;

    static void StartLevel(int level);
    static void VictoryLevel(int level);
    static void DefeatLevel(int level);
    // "Level_%03d".
    static std::string levelText(int level);
};

class QJStatistics
{
public:
    QJStatistics() = delete;

    static void CommonEvent(const std::string&, int) {}
    static void SceneEnter(const std::string&) {}
    static void SceneExit(const std::string&) {}
    static void LayerEnter(const std::string&) {}
    static void LayerExit(const std::string&) {}
    static void ButtonClick(const std::string&) {}
    static void StartLevel(int level, int version);
    static void VictoryLevel(int level, int version);
    static void DefeatLevel(int level, int version);
    static void Reborn(int, int) {}
    static void LevelStar(int, int, int) {}
    static void VictoryTime(int, double, int) {}
    static void DefeatTime(int, double, int) {}
    static void EventWithLevel(const std::string&, int, int, int) {}
    static void BuyRemainEnergy(int) {}
    static void UseGold(int, int, int) {}
    static void UseGold(const std::string&, int, int) {}
    static void FinishQuotiety(int, int, int) {}
    static void FailQuotiety(int, int, int) {}
    static void IapStart(const std::string&, double, int) {}
    static void IapSuccess(const std::string&, double, int) {}
    static void IapFailure(const std::string&, double, int) {}
    static void IapCanceled(const std::string&, double, int) {}
};
