#pragma once
// One-shot effect sprites: a frame animation played once on a layer, the sprite removing itself
// when it ends.
#include "Engine/base/Types.h"

namespace engine
{
class Node;
class Sprite;
} // namespace engine

struct BurstOptions
{
    bool additive = true;
    // Seconds before the animation starts; with hiddenUntilStart the sprite shows only then.
    float delay = 0;
    bool hiddenUntilStart = false;

    // Additive, out of sight until its animation starts `seconds` from now.
    static constexpr BurstOptions appearingAfter(float seconds) { return {true, seconds, true}; }
    // Drawn with the normal blend, at once.
    static constexpr BurstOptions normalBlend() { return {false, 0, false}; }
};

// A sprite showing the first frame of pattern (numbers first to last), added to layer at z and
// playing the frames seconds each; null, with the missing frames logged, when there are none.
engine::Sprite* playBurst(engine::Node* layer, int z, engine::Vec2 at, const char* pattern, int first,
                          int last, float seconds, const BurstOptions& options = {});

// The hit of a colour beam on the piece it reaches, added to layer a moment after the beam starts.
engine::Sprite* playColourHit(engine::Node* layer, engine::Vec2 at);

// The shock ring of a big blast, added to layer at z: hidden for `delay` seconds, then it shows
// with its sound and grows until it is gone. Nothing when its picture is missing.
void playShockRing(engine::Node* layer, int z, engine::Vec2 at, float delay);
