#pragma once
// Hands each match message, at once and on the caller's thread, to every registered receiver.
#include <vector>

class MsgBase;

class MsgDispatchDelegate
{
public:
    virtual void receiveMsg(int kind, MsgBase* msg) = 0;

protected:
    ~MsgDispatchDelegate() = default;
};

class MsgDispatch
{
public:
    static MsgDispatch* getInstance();
    static void destroyInstance();

    void registMsgReceive(MsgDispatchDelegate* receiver);
    void removeMsgReceive(MsgDispatchDelegate* receiver);
    void clearMsgReceive();
    void postMsg(int kind, MsgBase* msg);

private:
    // A receiver with the serial of its registration; serials rise along the list.
    struct Registration
    {
        MsgDispatchDelegate* receiver; // not owned
        unsigned long long serial;
    };
    std::vector<Registration> receiverList;
    unsigned long long nextSerial = 1;
};
