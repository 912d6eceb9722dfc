// A fountain of small pictures, configured by a particle property list (see the package formats).
// Particles move by the engine's frame step and draw from the system's position; `free` particles
// stay where they were emitted when the system moves, `relative` ones follow it.
#pragma once

#include "Engine/base/Value.h"
#include "Engine/render/BlendMode.h"
#include "Engine/render/SpriteFrame.h"
#include "Engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class ParticleSystem : public Node
{
public:
    // From a property list found through the search paths; null, with a logged error naming the
    // file, when it is missing or damaged.
    static ParticleSystem* create(const std::string& plistFile);
    // From a dictionary already read; the picture is taken from the frame cache or as a file
    // unless set afterwards.
    static ParticleSystem* createFromDictionary(const ValueMap& dictionary, const std::string& nameForErrors);
    ParticleSystem();
    ~ParticleSystem() override;
    using Node::init;
    bool init(const ValueMap& dictionary, const std::string& nameForErrors);

    void setTexture(Texture* texture);
    void setFrame(SpriteFrame* frame);
    // Starts emitting again from an empty system.
    void resetSystem();
    // Stops emitting; live particles run out.
    void stopSystem();
    bool isActive() const;
    size_t getParticleCount() const;
    // When the system has stopped and its last particle died, it removes itself from its parent.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }
    void setBlendMode(BlendMode mode);
    float getDuration() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Transform& world) override;

    struct Config;
    struct Particle;

private:
    void emit(unsigned count);

    std::unique_ptr<Config> m_config;
    std::vector<Particle> m_particles;
    Ref<SpriteFrame> m_frame;
    float m_emitCounter = 0;
    float m_elapsed = 0;
    bool m_active = true;
    bool m_autoRemove = false;
};

} // namespace engine
