// The second rewarded-video source beside the advertising calls: the host's own video, asked of it
// directly or by its number among the video kinds.
#pragma once

class UnityVideoAds
{
public:
    UnityVideoAds() = delete;

    static bool videoAdsReady();
    static void playVideoAds();
};

class RewardVideoAds
{
public:
    RewardVideoAds() = delete;

    static constexpr int kUnityVideo = 1;
    static int videoAdsReady(int kind);
    static void playVideoAds(int kind);
};
