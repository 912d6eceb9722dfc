/*
 * Translates a particle key into its definition file, texture and number of systems to prepare.
 * The keys form consecutive ranges, and within a range the file number is the key minus a fixed
 * offset. ObjectCachePool reads the result for every key it loads without testing it, so a new key
 * inside its bounds needs a branch here.
 */
#include "UI/Game/ObjectCachePool.h"

#include <cstdio>

namespace
{

constexpr int kParticlesPerKey = 10;
constexpr int kBearParticles = 100;

// The format must hold exactly one integer placeholder; text beyond 95 characters is cut off.
std::string numbered(const char* format, int number)
{
    char text[96];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// Indexed by the key's distance from ObjectCacheColourStoneFirst, so order and length must match
// that range.
const char* const kColourStoneTextures[] = {
    "lizi_game_screen_icon_colorstone_strawberry.png",
    "lizi_game_screen_icon_colorstone_lemon.png",
    "lizi_game_screen_icon_colorstone_apricot.png",
    "lizi_game_screen_icon_colorstone_plum.png",
    "lizi_game_screen_icon_colorstone_apple.png",
    "lizi_game_screen_icon_colorstone_raspberriesvertical.png",
};

// The egg keys use definition files 1, 1 and 3; all three share the first egg's texture.
const int kEggDefinitions[] = {1, 1, 3};

} // namespace

std::optional<ObjectCachePool::ParticleRecipe> ObjectCachePool::particleRecipe(int key)
{
    if (key >= ObjectCacheColourStoneFirst && key <= ObjectCacheColourStoneLast)
        return ParticleRecipe{"lizi_game_screen_icon_colorstone.plist",
                              kColourStoneTextures[key - ObjectCacheColourStoneFirst], kParticlesPerKey};
    // Key 14 gives ice1 and key 15 gives ice2; both share one definition.
    if (key >= ObjectCacheIceFirst && key <= ObjectCacheIceLast)
        return ParticleRecipe{"lizi_game_screen_icon_ice.plist",
                              numbered("lizi_game_screen_icon_ice%d.png", key - 13), kParticlesPerKey};
    // Keys 16 to 20 give rock1 to rock5, for definition and texture alike.
    if (key >= ObjectCacheRockFirst && key <= ObjectCacheRockLast)
        return ParticleRecipe{numbered("lizi_game_screen_icon_rock%d.plist", key - 15),
                              numbered("lizi_game_screen_icon_rock%d.png", key - 15), kParticlesPerKey};
    // Keys 21 and 22 give numbers 1 and 2.
    if (key >= ObjectCacheWhiteChocFirst && key <= ObjectCacheWhiteChocLast)
        return ParticleRecipe{numbered("lizi_game_screen_icon_whitechocolate%d.plist", key - 20),
                              numbered("lizi_game_screen_icon_whitechocolate%d.png", key - 20),
                              kParticlesPerKey};
    if (key == ObjectCacheBear)
        return ParticleRecipe{"lizi_game_screen_icon_qqlion.plist", "lizi_game_screen_icon_qqlion.png",
                              kBearParticles};
    if (key >= ObjectCacheEggFirst && key <= ObjectCacheEggLast)
        return ParticleRecipe{
            // Key 26 has index 2 and so uses definition 3.
            numbered("lizi_game_screen_icon_egg%d.plist", kEggDefinitions[key - ObjectCacheEggFirst]),
            "lizi_game_screen_icon_egg1.png", kParticlesPerKey};
    // The sprite keys 28 and 29 end up here.
    return std::nullopt;
}
