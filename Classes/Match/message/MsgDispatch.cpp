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
    if (std::find(receiverList.begin(), receiverList.end(), receiver) == receiverList.end())
        receiverList.push_back(receiver);
}

void MsgDispatch::removeMsgReceive(MsgDispatchDelegate* receiver)
{
    std::erase(receiverList, receiver);
}

void MsgDispatch::clearMsgReceive()
{
    receiverList.clear();
}

// Delivers to the receivers registered when the post begins; one removed meanwhile is skipped.
void MsgDispatch::postMsg(int kind, MsgBase* msg)
{
    if (receiverList.empty())
        return;
    const std::vector<MsgDispatchDelegate*> snapshot = receiverList;
    for (MsgDispatchDelegate* receiver : snapshot)
        if (std::find(receiverList.begin(), receiverList.end(), receiver) != receiverList.end())
            receiver->receiveMsg(kind, msg);
}
