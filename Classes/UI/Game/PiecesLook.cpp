/*
 * Builds the frame name of a piece as a stem for its colour followed by an ending for its effect.
 * Cake and colour pieces are settled before that, because they have one picture each whatever the
 * other type says.
 */
#include "UI/Game/PiecesLook.h"

#include "Match/element/MatchTypes.h"

#include <map>

namespace
{

const std::map<int, const char*> kColourStems = {
    {1, "game_screen_icon_strawberry"},
    {2, "game_screen_icon_lemon"},
    {3, "game_screen_icon_apricot"},
    {4, "game_screen_icon_plum"},
    {5, "game_screen_icon_apple"},
    {6, "game_screen_icon_raspberries"},
    {PiecesObstacle, "game_screen_icon_liquorice"},
};

// Fish and plain pieces share the plain picture.
const std::map<int, const char*> kEffectEndings = {
    {EffectColumnLine, "_vertical.png"}, {EffectRowLine, "_transverse.png"}, {EffectBomb, "_boom.png"},
    {EffectChameleon, "_bs.png"},        {EffectGift, "_giftbox.png"},
};
constexpr const char* kPlainEnding = ".png";

const std::map<int, const char*> kTestColourStems = {
    {1, "new_qizi_red"},  {2, "new_qizi_yellow"}, {3, "new_qizi_orange"},
    {4, "new_qizi_blue"}, {5, "new_qizi_green"},  {6, "new_qizi_purple"},
};
// EffectNone is listed here because testPictureName looks endings up without a fallback.
const std::map<int, const char*> kTestEffectEndings = {
    {EffectNone, ".png"},      {EffectColumnLine, "_vertical.png"}, {EffectRowLine, "_transverse.png"},
    {EffectBomb, "_boom.png"}, {EffectChameleon, "_bottle.png"},
};

// An unknown key gives the fallback, empty by default, and adds nothing to the table.
std::string lookUp(const std::map<int, const char*>& table, int key, const char* otherwise = "")
{
    const auto found = table.find(key);
    return found == table.end() ? otherwise : found->second;
}

// Either type alone is enough to make a colour piece.
bool isColourPiece(int piecesType, int effectType)
{
    return piecesType == PiecesColorful || effectType == EffectColor;
}

} // namespace

std::string PiecesLook::pictureName(int piecesType, int effectType)
{
    if (piecesType == PiecesCollectA || piecesType == PiecesCollectB)
        return "game_screen_icon_cake.png";
    if (isColourPiece(piecesType, effectType))
        return "game_screen_icon_qx.png";
    // Colour 3 with EffectBomb gives game_screen_icon_apricot_boom.png; with an effect not in the
    // table it gives game_screen_icon_apricot.png.
    return lookUp(kColourStems, piecesType) + lookUp(kEffectEndings, effectType, kPlainEnding);
}

std::string PiecesLook::testPictureName(int piecesType, int effectType, bool withFolder)
{
    const std::string folder = withFolder ? "TestQizi_1/" : "";
    if (isColourPiece(piecesType, effectType))
        return folder + "new_qizi_clear.png";
    // Colour 1 with EffectRowLine and the folder gives TestQizi_1/new_qizi_red_transverse.png.
    return folder + lookUp(kTestColourStems, piecesType) + lookUp(kTestEffectEndings, effectType);
}
