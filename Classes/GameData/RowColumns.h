// Reading one column of a result row by position, with the fixed value that stands for NULL.
#pragma once

#include "Common/Helper/CommonHelper.h"

#include <string>

namespace gamedata
{

inline bool hasRow(int columns, char** values, char** names)
{
    return columns > 0 && values != nullptr && names != nullptr;
}

inline int columnInt(int columns, char** values, int index, int nullValue)
{
    if (index >= columns || values[index] == nullptr)
        return nullValue;
    return Common::CommonHelper::String2Int(values[index]);
}

inline std::string columnText(int columns, char** values, int index, const char* nullValue)
{
    if (index >= columns || values[index] == nullptr)
        return nullValue;
    return values[index];
}

// Answer of a row reader: go on, or end the query when SQLite handed over no row.
constexpr int kRowRead = 0;
constexpr int kNoRow = -1;

} // namespace gamedata
