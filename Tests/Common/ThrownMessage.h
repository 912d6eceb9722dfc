// The text of the std::runtime_error that a call throws, or "no exception".
#pragma once

#include <stdexcept>
#include <string>

template <typename Call>
std::string thrownMessage(Call&& call)
{
    try
    {
        call();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "no exception";
}
