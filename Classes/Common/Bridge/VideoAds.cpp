/*
 * Asks the host whether its video is ready and starts it; the numbered form accepts one kind and
 * forwards it to the direct form.
 */
#include "Common/Bridge/VideoAds.h"

#include "Common/Bridge/HostCall.h"

namespace
{

using Common::HostCall;
using Common::HostMethodRow;

constexpr const char* kActivity = Common::kHostActivityClass;

const HostMethodRow kVideoReady{kActivity, "UnityVideoAdsReady", "()I", "Can not find UnityVideoAdsReady "};
const HostMethodRow kVideoShow{kActivity, "UnityVideoAdsShow", "()V", "Can not find UnityVideoAdsShow"};

} // namespace

bool UnityVideoAds::videoAdsReady()
{
    return HostCall::callBool(kVideoReady);
}

void UnityVideoAds::playVideoAds()
{
    HostCall::callVoid(kVideoShow);
}

int RewardVideoAds::videoAdsReady(int kind)
{
    // Kind 1 asks the host; kind 2, for instance, answers 0 without a host call.
    if (kind != kUnityVideo)
        return 0;
    return UnityVideoAds::videoAdsReady() ? 1 : 0;
}

void RewardVideoAds::playVideoAds(int kind)
{
    if (kind == kUnityVideo)
        UnityVideoAds::playVideoAds();
}
