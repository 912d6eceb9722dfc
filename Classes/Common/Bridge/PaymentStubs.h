// Payment and purchase restoring, kept ready: nothing in the game starts a payment, and purchase and
// restore results arrive from the host as notification names.
#pragma once

#include <functional>
#include <string>

namespace Common
{

enum PayStateType : int
{
    PayStateStarted = 0,
    PayStateFailed = 1,
    PayStateReported = 2,
};

struct PayItemInfo
{
    int itemType = 0;
    std::string name;
    double money = 0;
};

class SDKPay
{
public:
    SDKPay() = delete;

    static void Pay(PayItemInfo info);
    static void Pay(int itemType, const std::string& text, double money, int a, int b);
    static void payCallBack(PayStateType state);

    static int lastPayItemType;
    static double lastPayItemMoney;
    static std::function<void(PayStateType)> payStateCallBack;
};

} // namespace Common

class ZollyIapManager
{
public:
    // The game has no restore manager: always null.
    static ZollyIapManager* getInstance() { return nullptr; }
    void restore() {}
};
