// A running harness that draws, with a scene, and sprite sheets of plain frames made on the spot.
#pragma once

#include "../Engine/Fixtures.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/scene/Scene.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

class ToolkitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        harness = std::make_unique<testsupport::EngineHarness>();
        scene = engine::Scene::create();
        harness->runScene(scene);
    }
    void TearDown() override { harness.reset(); }

    // One texture 400 x 200 pixels with the named frames side by side, each w x h pixels.
    void addFrames(const std::vector<std::string>& names, int w, int h)
    {
        const std::string stem = dir.file("sheet" + std::to_string(++sheets));
        fixtures::writeSolid(stem + ".png", 400, 200, engine::Color4B{255, 255, 255, 255});
        std::vector<fixtures::FrameSpec> frames;
        int x = 0;
        for (const std::string& name : names)
        {
            frames.push_back({name, x, 0, w, h});
            x += w;
        }
        const std::string texture = stem.substr(stem.rfind('/') + 1) + ".png";
        fixtures::writeSheet(stem + ".plist", texture, 400, 200, frames);
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSheet(stem + ".plist"));
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::EngineHarness> harness;
    engine::Scene* scene = nullptr;
    int sheets = 0;
};
