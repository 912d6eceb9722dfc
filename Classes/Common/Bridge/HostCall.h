// The one calling convention of every host method: look the static method up on each call, and
// when the host lacks it log the method's own line and answer a neutral default.
#pragma once

#include "Engine/host/Host.h"

#include <string>
#include <vector>

namespace Common
{

inline constexpr const char* kHostActivityClass = "org/gridloom/cpp/AppActivity";
inline constexpr const char* kHostSdkClass = "org/gridloom/cpp/GameSdk";

// Where the line for a missing method goes.
enum class HostLog
{
    Console,
    Error,
};

// One host method as the game knows it.
struct HostMethodRow
{
    const char* classPath;
    const char* name;
    const char* signature;
    const char* missingLine;
    HostLog log = HostLog::Console;
    // Optional lines around the call: before calling a method that exists, and after either way.
    const char* callingLine = nullptr;
    const char* finishedLine = nullptr;
};

class HostCall
{
public:
    HostCall() = delete;

    static void callVoid(const HostMethodRow& row, std::vector<engine::HostValue> arguments = {});
    // The host's int, 0 when the method is missing or answers something else.
    static int callInt(const HostMethodRow& row, std::vector<engine::HostValue> arguments = {});
    // True exactly when the host's int is non-zero.
    static bool callBool(const HostMethodRow& row, std::vector<engine::HostValue> arguments = {});
    // The host's text, empty when the method is missing or answers nothing.
    static std::string callString(const HostMethodRow& row, std::vector<engine::HostValue> arguments = {});

private:
    static engine::HostValue call(const HostMethodRow& row, std::vector<engine::HostValue> arguments);
};

} // namespace Common
