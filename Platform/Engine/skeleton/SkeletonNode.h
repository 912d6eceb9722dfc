// A skeletal animation (the package's skeleton JSON with its atlas and texture): bones, slots
// with regions, keyed animations on tracks. A track plays its animation once or looping; queued
// animations follow; a finished track holds its last pose.
#pragma once

#include "Engine/scene/Node.h"

#include <memory>
#include <string>

namespace engine
{

class SkeletonNode : public Node
{
public:
    // The atlas's texture is loaded with it. Null, with a logged error naming the file, when the
    // skeleton, the atlas or the texture is missing or damaged.
    static SkeletonNode* create(const std::string& skeletonFile, const std::string& atlasFile,
                                float scale = 1.0f)
    {
        return engine::create<SkeletonNode>(skeletonFile, atlasFile, scale);
    }
    SkeletonNode();
    ~SkeletonNode() override;
    using Node::init;
    bool init(const std::string& skeletonFile, const std::string& atlasFile, float scale);

    // Bones and slots back to the file's setup pose.
    void setToSetupPose();
    void setSlotsToSetupPose();
    void setBonesToSetupPose();
    // Replaces what the track plays; false when the skeleton has no such animation.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Plays after what the track has queued, `delay` seconds after the previous one ends.
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // The name playing on the track, or "" when it is empty.
    std::string getCurrentAnimation(int track = 0) const;

    // The rectangle in node space of every visible region in the current pose.
    Rect getPoseBounds() const;
    Rect getBoundingBox() const override;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Transform& world) override;

    struct Model;
    struct State;

private:
    std::shared_ptr<const Model> m_model;
    std::unique_ptr<State> m_state;
};

} // namespace engine
