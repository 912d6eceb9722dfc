// The host app beside the game: static methods looked up by class, name and signature, which may
// be missing. On the phone this is the Java side; the desktop program answers from a table.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine
{

using HostValue = std::variant<std::monostate, int, bool, std::string>;
using HostMethod = std::function<HostValue(const std::vector<HostValue>& arguments)>;

class Host
{
public:
    virtual ~Host() = default;
    // Nothing when the class or the method is missing.
    virtual std::optional<HostMethod> findStaticMethod(const std::string& classPath, const std::string& name,
                                                       const std::string& signature) = 0;
};

// What the host tells the game: a notification text (as the host's broadcast relay passes it) and
// the end of a rewarded video. The game installs them; the platform calls them on the main thread.
struct HostCallbacks
{
    std::function<void(const std::string& name)> broadcastNotification;
    std::function<void()> videoSucceeded;
};
HostCallbacks& hostCallbacks();

// Options the platform was started with that the game reads.
struct LaunchOptions
{
    // Empty: the game's built-in update address.
    std::string updateUrl;
};
LaunchOptions& launchOptions();

// The host the game talks to; null until the platform installs one.
Host* getHost();
// Borrowed; the platform keeps it alive while the game runs.
void setHost(Host* host);

} // namespace engine
