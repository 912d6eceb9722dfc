#pragma once
// How a board item looks: the sprite frame that draws it and its drawing order on the board layer.
#include <optional>
#include <string>

class ItemBase;

namespace ItemLook
{

// Sprite frames of the level screen's icons are named by this format.
inline constexpr const char* kIconFrameFormat = "game_screen_icon_%s.png";
// Pieces rest at this z-order on the board layer; items sit below or above them.
inline constexpr int kPiecesZOrder = 13;

// The icon frame filled with name.
std::string iconFrame(const std::string& name);
// The sprite-frame name of an item; "" for items drawn otherwise or not at all.
std::string pictureName(const ItemBase* item);
// The z-order of an item's sprite on the board layer; none for kinds that have no sprite.
std::optional<int> displayOrder(const ItemBase* item);

} // namespace ItemLook
