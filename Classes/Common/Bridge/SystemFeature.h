// System features and the app's identity, rating and sharing, all asked of the host.
#pragma once

#include <string>

namespace Common
{

class SystemFeature
{
public:
    SystemFeature() = delete;

    static void GameExit();
    static void SubmitScore(int score);
    static void OpenRank();
    static void moreGame();
    static void gotoRate();
    static std::string getPackageName();
    static std::string getChannelCode();
    static std::string getVerCode();
};

} // namespace Common

class PlatformInterface
{
public:
    PlatformInterface() = delete;

    static void gotoRate();
    static void shareGame();
};
