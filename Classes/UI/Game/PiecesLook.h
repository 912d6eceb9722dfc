#pragma once
// The sprite-frame name of a board piece, from its colour type and special effect.
#include <string>

namespace PiecesLook
{

std::string pictureName(int piecesType, int effectType);
// An older naming of plain test pictures, with an optional folder; nothing calls it.
std::string testPictureName(int piecesType, int effectType, bool withFolder);

} // namespace PiecesLook
