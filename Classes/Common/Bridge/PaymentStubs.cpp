#include "Common/Bridge/PaymentStubs.h"

#include "Common/Bridge/SystemFeature.h"

namespace Common
{

int SDKPay::lastPayItemType = 0;
double SDKPay::lastPayItemMoney = 0;
std::function<void(PayStateType)> SDKPay::payStateCallBack;

void SDKPay::Pay(PayItemInfo)
{
}

void SDKPay::Pay(int itemType, const std::string&, double money, int, int)
{
    lastPayItemType = itemType;
    lastPayItemMoney = money;
    payCallBack(PayStateReported);
}

void SDKPay::payCallBack(PayStateType state)
{
    if (payStateCallBack)
        payStateCallBack(state);
}

} // namespace Common

int RewardVideoAds::videoAdsReady(int kind)
{
    if (kind != kUnityVideo)
        return 0;
    return UnityVideoAds::videoAdsReady() ? 1 : 0;
}

void RewardVideoAds::playVideoAds(int kind)
{
    if (kind == kUnityVideo)
        UnityVideoAds::playVideoAds();
}
