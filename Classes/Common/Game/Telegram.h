// A message to an entity, handed to its handleMessage hook. Nothing sends one yet, so it carries
// only who it is from and for, what it says and when it was sent.
#pragma once

namespace Common
{

struct Telegram
{
    int Sender = -1;
    int Receiver = -1;
    int Msg = 0;
    double DispatchTime = 0.0;
    void* ExtraInfo = nullptr; // borrowed
};

} // namespace Common
