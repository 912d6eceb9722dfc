#include "Common/Helper/Split.h"

#include <cstdlib>

namespace qj
{

std::stringstream streamforconvert(std::ios::in | std::ios::out);

void split(std::string text, std::vector<std::string>& pieces, std::string separator)
{
    if (text.empty())
        return;
    if (separator.empty())
    {
        pieces.push_back(text);
        return;
    }
    // The separator that ends the text ends the last piece; the pieces lie in the text before it.
    // Searching the whole text instead would find a separator that overlaps the final one ("a:::"
    // with "::") and run past it.
    if (text.ends_with(separator))
        text.resize(text.size() - separator.size());
    size_t start = 0;
    for (size_t end = text.find(separator); end != std::string::npos; end = text.find(separator, start))
    {
        pieces.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    pieces.push_back(text.substr(start));
}

void split(std::string text, std::vector<int>& pieces, std::string separator)
{
    std::vector<std::string> texts;
    split(std::move(text), texts, std::move(separator));
    for (const auto& piece : texts)
        pieces.push_back(std::atoi(piece.c_str()));
}

void split(std::string text, std::vector<float>& pieces, std::string separator)
{
    std::vector<std::string> texts;
    split(std::move(text), texts, std::move(separator));
    for (const auto& piece : texts)
        pieces.push_back(static_cast<float>(std::strtod(piece.c_str(), nullptr)));
}

void split(std::string text, std::string& left, std::string& right, std::string separator)
{
    const size_t at = text.find(separator);
    if (separator.empty() || at == std::string::npos)
        return;
    left = text.substr(0, at);
    right = text.substr(at + separator.size());
}

} // namespace qj
