/*
 * The typed calls run through call(), which finds the method, invokes it and returns the host's
 * value untouched; the typed wrapper then converts that value or falls back to its default. The
 * lookup result is not cached, so a missing method logs its line again on each attempt.
 */
#include "Common/Bridge/HostCall.h"

#include "Common/Log/Logger.h"
#include "Engine/base/Log.h"

#include <optional>

namespace Common
{

namespace
{

std::optional<engine::HostMethod> find(const HostMethodRow& row)
{
    engine::Host* host = engine::getHost();
    std::optional<engine::HostMethod> method;
    // With no host at all the method stays empty and takes the same path as a missing one.
    if (host)
        method = host->findStaticMethod(row.classPath, row.name, row.signature);
    if (!method)
    {
        if (row.log == HostLog::Error)
            Logger::log_error("%s", row.missingLine);
        else
            engine::log("%s", row.missingLine);
    }
    return method;
}

} // namespace

engine::HostValue HostCall::call(const HostMethodRow& row, std::vector<engine::HostValue> arguments)
{
    std::optional<engine::HostMethod> method = find(row);
    engine::HostValue answer;
    if (method)
    {
        if (row.callingLine)
            engine::log("%s", row.callingLine);
        answer = (*method)(arguments);
    }
    if (row.finishedLine)
        engine::log("%s", row.finishedLine);
    return answer;
}

void HostCall::callVoid(const HostMethodRow& row, std::vector<engine::HostValue> arguments)
{
    call(row, std::move(arguments));
}

int HostCall::callInt(const HostMethodRow& row, std::vector<engine::HostValue> arguments)
{
    engine::HostValue answer = call(row, std::move(arguments));
    if (const int* value = std::get_if<int>(&answer))
        return *value;
    // The host may answer with a boolean where an int is expected: true becomes 1. Other types
    // fall through to 0.
    if (const bool* value = std::get_if<bool>(&answer))
        return *value ? 1 : 0;
    return 0;
}

bool HostCall::callBool(const HostMethodRow& row, std::vector<engine::HostValue> arguments)
{
    // Going through callInt accepts both kinds of answer: int -1 and boolean true each give true.
    return callInt(row, std::move(arguments)) != 0;
}

std::string HostCall::callString(const HostMethodRow& row, std::vector<engine::HostValue> arguments)
{
    engine::HostValue answer = call(row, std::move(arguments));
    if (const std::string* text = std::get_if<std::string>(&answer))
        return *text;
    return {};
}

} // namespace Common
