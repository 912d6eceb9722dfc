/*
 * Computes where the advertisement box lies and converts it from node coordinates to screen pixels
 * for the host.
 */
#include "NativeAdBox.h"

#include "ScreenServices.h"

#include "Engine/scene/Director.h"
#include "Engine/scene/Node.h"

engine::Vec2 nativeAdCorner(float drop)
{
    const engine::Vec2 centre = VisibleRect::center();
    // Half the box is 540 by 450, so a centre of (540, 960) with drop 100 gives (0, 410).
    return {centre.x - kNativeAdWidth * 0.5f, centre.y - kNativeAdHeight * 0.5f - drop};
}

void requestNativeAd(const engine::Node* node, engine::Vec2 corner)
{
    auto* director = engine::Director::getInstance();
    const engine::Vec2 world = node->convertToWorldSpace(corner);
    const float scale = director->getViewScale();
    const float viewportY = director->getViewport().origin.y;
    // The host measures x from the drawable's left edge without the viewport's offset.
    ADCall::playNativeAd(static_cast<int>(kNativeAdWidth * scale), static_cast<int>(kNativeAdHeight * scale),
                         static_cast<int>(world.x * scale), static_cast<int>(world.y * scale + viewportY));
}
