#include "Match/message/MsgDispatch.h"

#include <algorithm>

namespace
{
MsgDispatch* s_dispatch = nullptr;
}

MsgDispatch* MsgDispatch::getInstance()
{
    if (!s_dispatch)
        s_dispatch = new MsgDispatch();
    return s_dispatch;
}

void MsgDispatch::destroyInstance()
{
    delete s_dispatch;
    s_dispatch = nullptr;
}

void MsgDispatch::registMsgReceive(MsgDispatchDelegate* receiver)
{
    if (std::none_of(receiverList.begin(), receiverList.end(),
                     [receiver](const Registration& r) { return r.receiver == receiver; }))
        receiverList.push_back({receiver, nextSerial++});
}

void MsgDispatch::removeMsgReceive(MsgDispatchDelegate* receiver)
{
    std::erase_if(receiverList, [receiver](const Registration& r) { return r.receiver == receiver; });
}

void MsgDispatch::clearMsgReceive()
{
    receiverList.clear();
}

// Delivers to the receivers registered when the post begins: one removed meanwhile is skipped, and one
// registered meanwhile (again, perhaps) waits for the next message. The next receiver is the first one
// registered after the last called, so the list may change under the walk.
void MsgDispatch::postMsg(int kind, MsgBase* msg)
{
    const unsigned long long begun = nextSerial;
    unsigned long long last = 0;
    for (;;)
    {
        auto next = std::find_if(receiverList.begin(), receiverList.end(),
                                 [last](const Registration& r) { return r.serial > last; });
        if (next == receiverList.end() || next->serial >= begun)
            return;
        last = next->serial;
        next->receiver->receiveMsg(kind, msg);
    }
}
