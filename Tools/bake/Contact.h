// Contact sheets: every picture of a group side by side on a checkerboard with its name, for review.
#pragma once

#include "Sheet.h"

#include <string>
#include <vector>

namespace bake
{

bool writeContactSheet(const std::string& path, const std::string& title,
                       const std::vector<SheetFrame>& frames, std::string& error);

} // namespace bake
