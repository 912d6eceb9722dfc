// Splitting a text at a separator into a list, or into the parts around the first separator.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace qj
{

// A process-wide conversion stream, kept for callers that format through it.
extern std::stringstream streamforconvert;

// The list forms append and never clear the list. A final separator adds no empty piece; the
// empty text and an empty separator give the text whole, or nothing when it is empty.
void split(std::string text, std::vector<std::string>& pieces, std::string separator);
void split(std::string text, std::vector<int>& pieces, std::string separator);
void split(std::string text, std::vector<float>& pieces, std::string separator);
// Cuts at the first separator; both parts keep their values when there is none.
void split(std::string text, std::string& left, std::string& right, std::string separator);

} // namespace qj
