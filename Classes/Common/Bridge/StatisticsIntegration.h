// Analytics calls straight to the host, each carrying a data version.
#pragma once

#include <string>

namespace Common
{

class StatisticsIntegration
{
public:
    StatisticsIntegration() = delete;

    static void SceneEnter(const std::string& name, int version);
    static void SceneExit(const std::string& name, int version);
    static void CountStatistics(const std::string& name, int version);
    static void ButtonClickStatistics(const std::string& name, int version);
    static void CalcStatistics(const std::string& name, const std::string& value, int version);
    static void CalcStatistics(const std::string& name, int value, int version);
    static void CalcStatisticsStr(const std::string& name, const std::string& value, int version);
    static void LevelStart(int level, int version);
    static void LevelOver(int level, bool won, int version);
    static void LevelStar(int a, int b, int c);
    // Result 1 with the new data version after a finished update, 0 and 0 after a failed one.
    static void appUpdate(int result, int version);
    static void LevelQuit(int level, int version);
    static void FinishTime(int a, int b, int c);
    static void PayProduct(int a, int b, int c);
    static void UseGold(int a, int b, int c);
    static void FailTime(int a, int b, int c);
    static void QuitTime(int a, int b, int c);
    static void PromoCode(const std::string& code);
};

} // namespace Common
