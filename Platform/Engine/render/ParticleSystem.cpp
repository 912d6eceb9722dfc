/*
 * Simulates and draws a cloud of short-lived textured squares described by a property list. init()
 * turns the dictionary into a Config, which the other methods use without a null check, so it must
 * succeed first. Each update() emits new particles by rate, moves and ages the live ones, erases
 * the expired ones and may take a finished system out of its parent. draw() then turns each
 * particle into one quad, placed relative to the node or left where it was emitted in the world.
 */
#include "Engine/render/ParticleSystem.h"

#include "Engine/base/Log.h"
#include "Engine/base/Random.h"
#include "Engine/io/FileUtils.h"
#include "Engine/io/Paths.h"
#include "Engine/io/PropertyList.h"
#include "Engine/render/Renderer.h"
#include "Engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine
{
namespace
{

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr float kRunsForEver = -1.0f;
// Both -1 marks are compared with ==, which works because -1 is exact in a float.
constexpr float kKeepStartSize = -1.0f;
// Larger counts are refused by init(), which also limits the memory it reserves.
constexpr unsigned kMostParticles = 10000;

Color4F colourOf(const ValueMap& map, const std::string& key)
{
    // Channels that cannot be read stay 0: a missing colour is transparent black, and "{1, 0.5}"
    // gives red 1, green 0.5 and 0 for the rest.
    Color4F c{0, 0, 0, 0};
    const std::string text = lookup(map, key).asString();
    std::sscanf(text.c_str(), " { %f , %f , %f , %f }", &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Makes one random draw per call: a draw of 0.5 turns base 10 with variance 4 into 12. A variance
// of 0 returns the base.
float vary(float base, float variance)
{
    return base + variance * Random::signedUnit();
}

} // namespace

// Times are in seconds and angles in degrees. A field with a Var partner is a centre value, and
// emit() varies it anew for each particle.
struct ParticleSystem::Config
{
    std::string texture;
    unsigned maxParticles = 0;
    float duration = kRunsForEver;
    float emissionRate = 0;
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
    Vec2 posVar;
    float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Color4F startColor, startColorVar, endColor, endColorVar;
    BlendMode blend = BlendMode::Normal;
    // True: particles move along with the node. False: they stay where they were emitted while the
    // node moves on.
    bool relative = false;
};

// The delta fields are changes per second, fixed at emission, so update() only has to add them up.
struct ParticleSystem::Particle
{
    Vec2 position; // from the emission point
    Vec2 origin;   // world point of emission (free particles)
    Vec2 velocity;
    float radialAccel, tangentialAccel;
    Color4F color, deltaColor;
    float size, deltaSize;
    float rotation, deltaRotation;
    float timeLeft;
};

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    const std::optional<ValueMap> dictionary = readPropertyList(plistFile);
    return dictionary ? createFromDictionary(*dictionary, plistFile) : nullptr;
}

ParticleSystem* ParticleSystem::createFromDictionary(const ValueMap& dictionary,
                                                     const std::string& nameForErrors)
{
    // The qualified name reaches the function template of the namespace; plain create would find
    // the static member above.
    return engine::create<ParticleSystem>(dictionary, nameForErrors);
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::init(const ValueMap& d, const std::string& name)
{
    const auto number = [&d](const char* key, float fallback = 0)
    { return lookup(d, key).asFloat(fallback); };
    const int maxParticles = lookup(d, "maxParticles").asInt(0);
    // Checked before anything is stored, so a refused dictionary leaves the system without a
    // Config. A count of 10000 passes and 10001 does not.
    if (maxParticles <= 0 || static_cast<unsigned>(maxParticles) > kMostParticles ||
        lookup(d, "life").isNull())
    {
        log("error: particle system %s is damaged: no usable maxParticles or life", name.c_str());
        return false;
    }
    auto c = std::make_unique<Config>();
    c->texture = lookup(d, "texture").asString();
    c->maxParticles = static_cast<unsigned>(maxParticles);
    c->duration = number("duration", kRunsForEver);
    c->emissionRate = number("emissionRate");
    c->life = number("life");
    c->lifeVar = number("lifeVar");
    c->angle = number("angle", 90);
    c->angleVar = number("angleVar");
    c->speed = number("speed");
    c->speedVar = number("speedVar");
    c->gravity = Vec2(number("gravityX"), number("gravityY"));
    c->radialAccel = number("radialAccel");
    c->radialAccelVar = number("radialAccelVar");
    c->tangentialAccel = number("tangentialAccel");
    c->tangentialAccelVar = number("tangentialAccelVar");
    c->posVar = Vec2(number("posVarX"), number("posVarY"));
    c->startSize = number("startSize");
    c->startSizeVar = number("startSizeVar");
    // A file without endSize gets the mark that makes particles keep the size they started with.
    c->endSize = number("endSize", kKeepStartSize);
    c->endSizeVar = number("endSizeVar");
    c->startSpin = number("startSpin");
    c->startSpinVar = number("startSpinVar");
    c->endSpin = number("endSpin");
    c->endSpinVar = number("endSpinVar");
    c->startColor = colourOf(d, "startColor");
    c->startColorVar = colourOf(d, "startColorVar");
    c->endColor = colourOf(d, "endColor");
    c->endColorVar = colourOf(d, "endColorVar");
    c->blend = lookup(d, "additive").asBool() ? BlendMode::Additive : BlendMode::Normal;
    c->relative = lookup(d, "positionType").asInt() == 1;
    m_config = std::move(c);
    // emit() never goes beyond maxParticles, so the list does not reallocate while the system
    // runs.
    m_particles.reserve(m_config->maxParticles);

    // A picture that cannot be found is logged but does not fail init(): the system runs and
    // draw() shows nothing until a frame is set.
    if (!m_config->texture.empty())
    {
        // A frame of the loaded sheets, else a picture beside the file, else one on the search paths.
        const std::string beside =
            folderOf(FileUtils::getInstance()->fullPathForFilename(name)) + m_config->texture;
        auto* files = FileUtils::getInstance();
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getFrame(m_config->texture))
            setFrame(frame);
        else if (Texture* texture = TextureCache::getInstance()->addImage(
                     files->isFileExist(beside) ? beside : m_config->texture))
            setTexture(texture);
        else
            log("error: particle system %s: its picture %s cannot be found", name.c_str(),
                m_config->texture.c_str());
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// Wraps the texture in a frame so that draw() has only one kind of source to handle.
void ParticleSystem::setTexture(Texture* texture)
{
    setFrame(SpriteFrame::create(texture));
}

void ParticleSystem::setFrame(SpriteFrame* frame)
{
    m_frame = frame;
}

void ParticleSystem::setBlendMode(BlendMode mode)
{
    m_config->blend = mode;
}

float ParticleSystem::getDuration() const
{
    return m_config->duration;
}

// Starts over at once: live particles vanish instead of fading out.
void ParticleSystem::resetSystem()
{
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

// Ends the emission only; particles already in the air live out their time in update().
void ParticleSystem::stopSystem()
{
    m_active = false;
    m_elapsed = m_config->duration;
    m_emitCounter = 0;
}

bool ParticleSystem::isActive() const
{
    return m_active;
}

size_t ParticleSystem::getParticleCount() const
{
    return m_particles.size();
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // Again on every entry: a removal with cleanup stops the step, and pooled systems come back.
    scheduleUpdate();
}

// Adds up to count particles and drops those beyond maxParticles. They are not made up for later,
// as update() has already taken their time off the counter.
void ParticleSystem::emit(unsigned count)
{
    const Config& c = *m_config;
    // The node's anchor point in the world at this moment, shared by the whole batch.
    const Vec2 origin = convertToWorldSpace(getAnchorPointInPoints());
    for (unsigned i = 0; i < count && m_particles.size() < c.maxParticles; ++i)
    {
        Particle p{};
        p.timeLeft = std::max(0.0f, vary(c.life, c.lifeVar));
        p.position = Vec2(c.posVar.x * Random::signedUnit(), c.posVar.y * Random::signedUnit());
        p.origin = origin;
        const float angle = vary(c.angle, c.angleVar) * kDegrees;
        const float speed = vary(c.speed, c.speedVar);
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = vary(c.radialAccel, c.radialAccelVar);
        p.tangentialAccel = vary(c.tangentialAccel, c.tangentialAccelVar);
        const auto pick = [](const Color4F& base, const Color4F& var)
        {
            return Color4F{
                std::clamp(vary(base.r, var.r), 0.0f, 1.0f), std::clamp(vary(base.g, var.g), 0.0f, 1.0f),
                std::clamp(vary(base.b, var.b), 0.0f, 1.0f), std::clamp(vary(base.a, var.a), 0.0f, 1.0f)};
        };
        p.color = pick(c.startColor, c.startColorVar);
        const Color4F end = pick(c.endColor, c.endColorVar);
        // Keeps the divisions below from dividing by zero when a particle's life comes out as 0.
        const float life = std::max(p.timeLeft, 1e-4f);
        // Reaches the end colour just as the life runs out: red from 1 to 0 over 2 seconds changes
        // by -0.5 per second.
        p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                        (end.a - p.color.a) / life};
        p.size = std::max(0.0f, vary(c.startSize, c.startSizeVar));
        const float endSize =
            c.endSize == kKeepStartSize ? p.size : std::max(0.0f, vary(c.endSize, c.endSizeVar));
        p.deltaSize = (endSize - p.size) / life;
        p.rotation = vary(c.startSpin, c.startSpinVar);
        p.deltaRotation = (vary(c.endSpin, c.endSpinVar) - p.rotation) / life;
        m_particles.push_back(p);
    }
}

void ParticleSystem::update(float dt)
{
    const Config& c = *m_config;
    if (m_active && c.emissionRate > 0)
    {
        m_emitCounter += dt;
        const float every = 1.0f / c.emissionRate;
        unsigned count = 0;
        // At 10 particles per second, a step of 0.25 emits 2 and carries 0.05 over to the next
        // one, so the rate holds across uneven frames.
        while (m_emitCounter > every)
        {
            ++count;
            m_emitCounter -= every;
        }
        emit(count);
        m_elapsed += dt;
        if (c.duration != kRunsForEver && m_elapsed > c.duration)
            stopSystem();
    }
    // Particles emitted just above are included and age by the whole step.
    for (Particle& p : m_particles)
    {
        p.timeLeft -= dt;
        const float length = p.position.length();
        // The direction away from the emission point. A particle exactly on it has no direction,
        // and the zero vector avoids dividing by a length of 0.
        const Vec2 radial = length > 0 ? p.position / length : Vec2();
        // The radial direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        p.velocity += (c.gravity + radial * p.radialAccel + tangential * p.tangentialAccel) * dt;
        // Uses the velocity changed on the line above, so an acceleration already counts in this
        // step.
        p.position += p.velocity * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.timeLeft <= 0; });
    // Must stay the last step: removal from the parent may free this object. It waits for the last
    // particle, so a stopped effect is not cut short.
    if (!m_active && m_particles.empty() && m_autoRemove && getParent())
        removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Transform& world)
{
    if (!m_frame || m_particles.empty())
        return;
    const Texture& texture = *m_frame->getTexture();
    const Rect& r = m_frame->getPixelRect();
    const float tw = static_cast<float>(texture.getPixelsWide()),
                th = static_cast<float>(texture.getPixelsHigh());
    // The frame's rectangle counts y down from the top of the texture, so its smallest y is the
    // upper edge.
    const float u0 = r.minX() / tw, u1 = r.maxX() / tw, vTop = r.minY() / th, vBottom = r.maxY() / th;
    const float opacity = static_cast<float>(m_displayedOpacity) / 255.0f;
    const Vec2 anchor = getAnchorPointInPoints();
    // Free particles were placed in the world; turn their points into this node's space.
    const Transform toLocal = world.inverse();
    for (const Particle& p : m_particles)
    {
        // A free particle's world point is taken into node space here and back again by
        // world.apply() below, so moving the node leaves its centre in place while the node's
        // scale and rotation still shape the square.
        const Vec2 centre = m_config->relative ? anchor + p.position : toLocal.apply(p.origin + p.position);
        const float half = p.size / 2;
        // Negated, so a positive rotation turns clockwise.
        const float angle = -p.rotation * kDegrees;
        const float cs = std::cos(angle) * half, sn = std::sin(angle) * half;
        // Bottom left, bottom right, top left, top right, each turned about the centre. Unrotated
        // with size 10, they lie 5 to either side of it.
        const Vec2 corners[4] = {centre + Vec2(-cs + sn, -sn - cs), centre + Vec2(cs + sn, sn - cs),
                                 centre + Vec2(-cs - sn, -sn + cs), centre + Vec2(cs - sn, sn + cs)};
        const float a = std::clamp(p.color.a, 0.0f, 1.0f) * opacity;
        // Update lets colours drift outside 0 to 1, so they are clamped here and then multiplied
        // by the alpha: 0.5 at alpha 0.5 gives 63.
        const auto channel = [a](float v)
        { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * a * 255.0f); };
        const uint8_t cr = channel(p.color.r), cg = channel(p.color.g), cb = channel(p.color.b),
                      ca = static_cast<uint8_t>(a * 255.0f);
        // Listed in the same order as corners, so both arrays share one index.
        const float u[4] = {u0, u1, u0, u1}, v[4] = {vBottom, vBottom, vTop, vTop};
        Vertex quad[4];
        for (int i = 0; i < 4; ++i)
        {
            const Vec2 w = world.apply(corners[i]);
            quad[i] = Vertex{w.x, w.y, u[i], v[i], cr, cg, cb, ca};
        }
        renderer.drawQuad(&texture, m_config->blend, nullptr, quad);
    }
}

} // namespace engine
