/*
 * Records a payment's type and amount and reports its state to the callback, if one is set; the
 * PayItemInfo overload does nothing.
 */
#include "Common/Bridge/PaymentStubs.h"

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
    // Stored before the report, so the callback can read both.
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
