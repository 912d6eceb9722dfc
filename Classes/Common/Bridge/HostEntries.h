// What the host's calls into the game do, whatever the road (JNI exports or the desktop program):
// payment results and music switches only log, an item is dropped, a notification name is relayed
// to every observer, and a watched video continues the running level.
#pragma once

#include <functional>
#include <string>

namespace Common
{

class HostEntries
{
public:
    HostEntries() = delete;

    static void onPaySucess();
    static void onPayFailed();
    static void musicOn();
    static void musicOff();
    static void provideItem(const std::string& item);
    static void broadcastNotification(const std::string& name);
    static void playsuccess();

    // The launch hands in how a watched video continues the level that is open; without a
    // handler, or with no level open, a watched video changes nothing.
    static void setVideoSuccessHandler(std::function<void()> handler);
    // Routes the platform's host callbacks (the desktop program's) through these same entries.
    static void installHostCallbacks();
};

} // namespace Common
