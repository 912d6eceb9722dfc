// The box kept free for the host's native advertisement on the loading screen and on the
// level-complete, level-failed and pause dialogs: 1080 x 900 design units, handed to the host in
// screen pixels.
#pragma once

#include "Engine/base/Types.h"

namespace engine
{
class Node;
}

constexpr float kNativeAdWidth = 900 * 1.2f;
constexpr float kNativeAdHeight = 900;

// The box's lower-left corner when it is centred on the visible centre and lowered by drop.
engine::Vec2 nativeAdCorner(float drop);

// Asks the host to show the native advertisement with its lower-left corner at `corner` in the
// node's coordinates.
void requestNativeAd(const engine::Node* node, engine::Vec2 corner);
