/*
 * Plays bone animations made of textured regions. Loading turns an atlas and a skeleton JSON file
 * into a Model, shared through a cache, while each node keeps its own State: the animation tracks
 * and the current Pose. update advances the tracks and writes their sampled keys into the pose;
 * drawing and bounds both compute region corners from that pose through regionCorners. init must
 * succeed before the other methods are used, because they read the model it sets.
 */
#include "Engine/skeleton/SkeletonNode.h"

#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"
#include "Engine/io/Paths.h"
#include "Engine/render/Renderer.h"
#include "Engine/render/Texture.h"
#include "Engine/render/TextureCache.h"
#include "Engine/scene/Director.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <numbers>
#include <optional>
#include <rapidjson/document.h>
#include <tuple>
#include <unordered_map>

namespace engine
{
namespace
{

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr float kDefaultDensity = 2.0f;

enum class Curve
{
    Linear,
    Stepped,
    Smooth,
};

const std::map<std::string, Curve> kCurves = {
    {"linear", Curve::Linear}, {"stepped", Curve::Stepped}, {"smooth", Curve::Smooth}};

// One slot of values per animated number: rotation uses one, translation and scale two, colour
// four. curve shapes the stretch from this key to the next, so the last key's curve has no effect.
struct Key
{
    float time = 0;
    float values[4] = {0, 0, 0, 0};
    Curve curve = Curve::Linear;
};

// Keys of one property, in time order; values at a time between two keys follow the first's curve.
struct Timeline
{
    std::vector<Key> keys;

    // Writes count values to out, or leaves out untouched when there are no keys. Times before the
    // first key give the first key's values, and times after the last give the last key's. With
    // linear keys 10 at time 1 and 20 at time 3, time 1.5 gives t = 0.25 and the value 12.5.
    void sample(float time, float* out, int count) const
    {
        if (keys.empty())
            return;
        // Stops at the last key whose time has come; of several keys at the same time, the last
        // one counts.
        size_t i = 0;
        while (i + 1 < keys.size() && keys[i + 1].time <= time)
            ++i;
        const Key& a = keys[i];
        if (i + 1 >= keys.size() || time <= a.time || a.curve == Curve::Stepped)
        {
            std::copy_n(a.values, count, out);
            return;
        }
        const Key& b = keys[i + 1];
        // The divisor is above zero: a.time < time was checked above, and the search stopped
        // because b.time > time.
        float t = (time - a.time) / (b.time - a.time);
        // Eases in and out while keeping both ends: 0.25 becomes 0.15625, 0.5 stays 0.5.
        if (a.curve == Curve::Smooth)
            t = t * t * (3 - 2 * t);
        for (int k = 0; k < count; ++k)
            out[k] = a.values[k] + (b.values[k] - a.values[k]) * t;
    }
};

struct RegionKey
{
    float time;
    int region; // -1: nothing drawn
};

struct BoneTimelines
{
    int bone;
    Timeline rotate, translate, scale;
};

struct SlotTimelines
{
    int slot;
    Timeline color;
    std::vector<RegionKey> regions;
};

struct Animation
{
    float duration = 0;
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
};

struct Region
{
    Rect rect;  // pixels of the atlas page, y down
    Vec2 pivot; // pixels from the region's bottom-left
};

struct BoneSetup
{
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotSetup
{
    std::string name;
    int bone = 0;
    int region = -1;
    Color4F color;
};

// The changing part of a skeleton, one per node. bones has the order of the model's bones, and
// slotRegions and slotColors that of its slots, so the same index serves both sides. A slot region
// of -1 draws nothing.
struct Pose
{
    std::vector<BoneSetup> bones;
    std::vector<int> slotRegions;
    std::vector<Color4F> slotColors;
};

} // namespace

// Everything read from the two files, not changed once init has published it. Bones, slots and
// regions refer to each other by index into these vectors; names are needed only while loading and
// to look up animations.
struct SkeletonNode::Model
{
    std::vector<BoneSetup> bones;
    std::vector<SlotSetup> slots;
    std::vector<Region> regions;
    std::unordered_map<std::string, int> regionIndex;
    std::unordered_map<std::string, Animation> animations;
    Ref<Texture> texture;
    // Node units per atlas pixel, including the scale given to init.
    float unitsPerPixel = 1;
};

struct SkeletonNode::State
{
    // animation points into the model's map, which the node keeps alive through m_model. delay
    // counts from the end of the preceding animation. time is the total time played and is not
    // wrapped for loops, so update can compare it with duration plus delay.
    struct Entry
    {
        std::string name;
        const Animation* animation;
        bool loop;
        float delay;
        float time = 0;
    };
    // current is empty until the first animation is set or added. A finished animation stays
    // current and holds its last frame until another takes over.
    struct Track
    {
        std::optional<Entry> current;
        std::deque<Entry> queue;
    };
    // Ordered by track number, and update relies on that order: when two tracks key the same
    // property, the higher track is applied later and wins.
    std::map<int, Track> tracks;
    Pose pose;
    std::vector<Transform> world;
};

namespace
{

using Json = rapidjson::Value;

// A value that is no array, an index past its end and an element that is no number all give the
// fallback, so short arrays need no check by the caller.
float numberAt(const Json& array, rapidjson::SizeType i, float fallback = 0)
{
    return array.IsArray() && i < array.Size() && array[i].IsNumber() ? array[i].GetFloat() : fallback;
}

float member(const Json& object, const char* key, float fallback)
{
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsNumber() ? it->value.GetFloat() : fallback;
}

std::string text(const Json& object, const char* key)
{
    const auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

// Reads [time, v1..vn, curve] keys; false when a key is not of that shape.
bool readTimeline(const Json& keys, int count, Timeline& out)
{
    // A curve name sits right after the values, at index count + 1: [0.5, 90, "smooth"] for one
    // value. Without a curve, or with an unknown one, the key is linear. On false, out may already
    // hold the keys read so far, so the caller must drop it.
    if (!keys.IsArray())
        return false;
    for (const Json& key : keys.GetArray())
    {
        if (!key.IsArray() || key.Size() < static_cast<rapidjson::SizeType>(count + 1))
            return false;
        Key k;
        k.time = numberAt(key, 0);
        for (int i = 0; i < count; ++i)
            k.values[i] = numberAt(key, static_cast<rapidjson::SizeType>(i + 1));
        const rapidjson::SizeType curveAt = static_cast<rapidjson::SizeType>(count + 1);
        if (key.Size() > curveAt && key[curveAt].IsString())
        {
            const auto curve = kCurves.find(key[curveAt].GetString());
            k.curve = curve == kCurves.end() ? Curve::Linear : curve->second;
        }
        out.keys.push_back(k);
    }
    // sample searches forward and needs rising times. The stable sort keeps the file's order for
    // keys at the same time, which decides which of them counts.
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    return true;
}

bool parseDocument(const std::string& file, rapidjson::Document& document)
{
    const std::string content = FileUtils::getInstance()->getStringFromFile(file);
    if (content.empty())
    {
        log("error: skeleton file %s is missing or empty", file.c_str());
        return false;
    }
    document.Parse(content.c_str(), content.size());
    if (document.HasParseError() || !document.IsObject())
    {
        log("error: skeleton file %s is damaged (not a JSON object)", file.c_str());
        return false;
    }
    return true;
}

// Must run before readSkeleton, which resolves region names through the regionIndex filled here.
// On failure the model is left partly filled and must be discarded.
bool readAtlas(const std::string& atlasFile, SkeletonNode::Model& model)
{
    rapidjson::Document atlas;
    if (!parseDocument(atlasFile, atlas))
        return false;
    const std::string textureName = text(atlas, "texture");
    const auto regions = atlas.FindMember("regions");
    if (textureName.empty() || regions == atlas.MemberEnd() || !regions->value.IsObject())
    {
        log("error: skeleton atlas %s is damaged (no texture or regions)", atlasFile.c_str());
        return false;
    }
    // The texture name is relative to the folder where the atlas was found.
    const std::string folder = folderOf(FileUtils::getInstance()->fullPathForFilename(atlasFile));
    model.texture = TextureCache::getInstance()->addImage(folder + textureName);
    if (!model.texture)
    {
        log("error: skeleton atlas %s: its texture %s cannot be loaded", atlasFile.c_str(),
            textureName.c_str());
        return false;
    }
    // The density has to be set first, since the next statement reads it back from the texture.
    // With a content scale factor of 1 and a density of 2, one pixel covers 0.5 units.
    model.texture->setDensity(member(atlas, "density", kDefaultDensity));
    model.unitsPerPixel =
        1.0f / (Director::getInstance()->getContentScaleFactor() * model.texture->getDensity());
    for (const auto& entry : regions->value.GetObject())
    {
        const Json& rect = entry.value["rect"];
        if (!entry.value.IsObject() || !rect.IsArray() || rect.Size() != 4)
        {
            log("error: skeleton atlas %s: region %s has no rect", atlasFile.c_str(), entry.name.GetString());
            return false;
        }
        Region region;
        region.rect = Rect(numberAt(rect, 0), numberAt(rect, 1), numberAt(rect, 2), numberAt(rect, 3));
        const auto pivot = entry.value.FindMember("pivot");
        if (pivot != entry.value.MemberEnd())
            region.pivot = Vec2(numberAt(pivot->value, 0), numberAt(pivot->value, 1));
        // The index is taken before the push, so it is the position the region is about to get.
        model.regionIndex[entry.name.GetString()] = static_cast<int>(model.regions.size());
        model.regions.push_back(region);
    }
    return true;
}

// Resolves names to indices as it reads: bones first, then the slots that hang on them, then the
// animations that key both. scale applies to lengths only, that is bone positions and translation
// keys; rotations and scale factors are taken as they are. Any unknown name or malformed key ends
// the load with false, leaving the model partly filled.
bool readSkeleton(const std::string& file, float scale, SkeletonNode::Model& model)
{
    rapidjson::Document skeleton;
    if (!parseDocument(file, skeleton))
        return false;
    // Returns false so that a caller can log and fail in one return statement.
    const auto damaged = [&file](const std::string& why)
    {
        log("error: skeleton file %s is damaged: %s", file.c_str(), why.c_str());
        return false;
    };
    const auto bones = skeleton.FindMember("bones");
    const auto slots = skeleton.FindMember("slots");
    if (bones == skeleton.MemberEnd() || !bones->value.IsArray() || bones->value.Empty())
        return damaged("no bones");
    if (slots == skeleton.MemberEnd() || !slots->value.IsArray())
        return damaged("no slots");

    std::unordered_map<std::string, int> boneIndex;
    for (const Json& b : bones->value.GetArray())
    {
        if (!b.IsObject())
            return damaged("a bone is not an object");
        BoneSetup bone;
        bone.name = text(b, "name");
        const std::string parent = text(b, "parent");
        if (!parent.empty())
        {
            // Only bones already read can be found, so a parent's index is lower than its child's.
            // regionCorners depends on this to compute all bones in a single pass.
            const auto it = boneIndex.find(parent);
            if (it == boneIndex.end())
                return damaged("bone " + bone.name + " names an unknown or later parent");
            bone.parent = it->second;
        }
        bone.x = member(b, "x", 0) * scale;
        bone.y = member(b, "y", 0) * scale;
        bone.rotation = member(b, "rotation", 0);
        bone.scaleX = member(b, "scaleX", 1);
        bone.scaleY = member(b, "scaleY", 1);
        boneIndex[bone.name] = static_cast<int>(model.bones.size());
        model.bones.push_back(bone);
    }
    std::unordered_map<std::string, int> slotIndex;
    for (const Json& s : slots->value.GetArray())
    {
        SlotSetup slot;
        slot.name = text(s, "name");
        const auto bone = boneIndex.find(text(s, "bone"));
        if (bone == boneIndex.end())
            return damaged("slot " + slot.name + " names an unknown bone");
        slot.bone = bone->second;
        const std::string region = text(s, "region");
        const auto found = model.regionIndex.find(region);
        if (!region.empty() && found == model.regionIndex.end())
            return damaged("slot " + slot.name + " names region " + region + ", which the atlas lacks");
        // An empty name means the slot starts with nothing drawn. found is dereferenced only for a
        // non-empty name, which the check above has proved to exist.
        slot.region = region.empty() ? -1 : found->second;
        const auto color = s.FindMember("color");
        // Missing channels count as 1, so [1, 0, 0] is opaque red.
        if (color != s.MemberEnd())
            slot.color = Color4F{numberAt(color->value, 0, 1), numberAt(color->value, 1, 1),
                                 numberAt(color->value, 2, 1), numberAt(color->value, 3, 1)};
        slotIndex[slot.name] = static_cast<int>(model.slots.size());
        model.slots.push_back(slot);
    }
    const auto animations = skeleton.FindMember("animations");
    // A skeleton without animations is valid and just shows its setup pose.
    if (animations == skeleton.MemberEnd())
        return true;
    if (!animations->value.IsObject())
        return damaged("animations is not an object");
    for (const auto& entry : animations->value.GetObject())
    {
        const std::string name = entry.name.GetString();
        const Json& a = entry.value;
        if (!a.IsObject())
            return damaged("animation " + name + " is not an object");
        Animation animation;
        animation.duration = member(a, "duration", 0);
        if (const auto timelines = a.FindMember("bones");
            timelines != a.MemberEnd() && timelines->value.IsObject())
            for (const auto& t : timelines->value.GetObject())
            {
                const auto bone = boneIndex.find(t.name.GetString());
                if (bone == boneIndex.end())
                    return damaged("animation " + name + " keys unknown bone " + t.name.GetString());
                BoneTimelines bt{bone->second, {}, {}, {}};
                // A missing property passes and leaves its timeline empty, which apply takes as
                // not animated; only a malformed one fails.
                const auto read = [&t](const char* key, int count, Timeline& out)
                {
                    const auto it = t.value.FindMember(key);
                    return it == t.value.MemberEnd() || readTimeline(it->value, count, out);
                };
                if (!read("rotate", 1, bt.rotate) || !read("translate", 2, bt.translate) ||
                    !read("scale", 2, bt.scale))
                    return damaged("animation " + name + " has a malformed bone key");
                // Scaled like the setup positions, because apply adds the two together.
                for (Key& k : bt.translate.keys)
                    k.values[0] *= scale, k.values[1] *= scale;
                animation.bones.push_back(std::move(bt));
            }
        if (const auto timelines = a.FindMember("slots");
            timelines != a.MemberEnd() && timelines->value.IsObject())
            for (const auto& t : timelines->value.GetObject())
            {
                const auto slot = slotIndex.find(t.name.GetString());
                if (slot == slotIndex.end())
                    return damaged("animation " + name + " keys unknown slot " + t.name.GetString());
                SlotTimelines st{slot->second, {}, {}};
                if (const auto color = t.value.FindMember("color");
                    color != t.value.MemberEnd() && !readTimeline(color->value, 4, st.color))
                    return damaged("animation " + name + " has a malformed colour key");
                if (const auto regions = t.value.FindMember("region");
                    regions != t.value.MemberEnd() && regions->value.IsArray())
                    for (const Json& k : regions->value.GetArray())
                    {
                        if (!k.IsArray() || k.Size() < 2)
                            return damaged("animation " + name + " has a malformed region key");
                        // A key is [time, region name]. Anything but a string in second place,
                        // such as null, hides the slot from that time on.
                        int region = -1;
                        if (k[1].IsString())
                        {
                            const auto found = model.regionIndex.find(k[1].GetString());
                            if (found == model.regionIndex.end())
                                return damaged("animation " + name + " shows unknown region " +
                                               k[1].GetString());
                            region = found->second;
                        }
                        st.regions.push_back(RegionKey{numberAt(k, 0), region});
                    }
                animation.slots.push_back(std::move(st));
            }
        model.animations[name] = std::move(animation);
    }
    return true;
}

} // namespace

SkeletonNode::SkeletonNode() : m_state(std::make_unique<State>())
{
}
// Defined here, where State is complete, because the unique_ptr needs its full type to delete it.
SkeletonNode::~SkeletonNode() = default;

// Shares or loads the model, then puts this node in the setup pose. On failure m_model stays null
// and the cache entry stays empty, so a later call with the same files tries again.
bool SkeletonNode::init(const std::string& skeletonFile, const std::string& atlasFile, float scale)
{
    // Models are shared by every node of the same files and scale.
    static std::map<std::tuple<std::string, std::string, float>, std::weak_ptr<const Model>> cache;
    const auto key = std::make_tuple(skeletonFile, atlasFile, scale);
    // The cache holds weak pointers: a model lives as long as some node uses it and is loaded
    // again after the last one is gone.
    m_model = cache[key].lock();
    if (!m_model)
    {
        auto model = std::make_shared<Model>();
        if (!readAtlas(atlasFile, *model) || !readSkeleton(skeletonFile, scale, *model))
            return false;
        // Regions need the scale too, to keep their size in step with the bones. At 0.5 units per
        // pixel and a scale of 0.5, a region 100 pixels wide covers 25 units.
        model->unitsPerPixel *= scale;
        m_model = model;
        cache[key] = model;
    }
    setCascadeOpacityEnabled(true);
    setToSetupPose();
    return true;
}

// Leaves the tracks alone: an animation still playing writes its keyed properties over the setup
// pose at the next update.
void SkeletonNode::setToSetupPose()
{
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void SkeletonNode::setBonesToSetupPose()
{
    // Copies the parent indices along with the placement, so the pose alone is enough to chain the
    // bones.
    m_state->pose.bones = m_model->bones;
}

void SkeletonNode::setSlotsToSetupPose()
{
    Pose& pose = m_state->pose;
    pose.slotRegions.clear();
    pose.slotColors.clear();
    for (const SlotSetup& slot : m_model->slots)
    {
        pose.slotRegions.push_back(slot.region);
        pose.slotColors.push_back(slot.color);
    }
}

// Replaces what the track plays and drops its queue. The pose is not reset: properties that the
// new animation does not key keep their last values until a setup-pose call. An unknown name
// changes nothing and returns false.
bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop)
{
    const auto it = m_model->animations.find(name);
    if (it == m_model->animations.end())
    {
        log("error: skeleton has no animation %s", name.c_str());
        return false;
    }
    State::Track& t = m_state->tracks[track];
    t.queue.clear();
    t.current = State::Entry{name, &it->second, loop, 0, 0};
    return true;
}

// On a track that has played nothing yet, the entry starts at once whatever its delay. Otherwise
// it waits in the queue, and update starts it once the animation before it has run its duration
// plus this delay.
bool SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay)
{
    const auto it = m_model->animations.find(name);
    if (it == m_model->animations.end())
    {
        log("error: skeleton has no animation %s", name.c_str());
        return false;
    }
    State::Track& t = m_state->tracks[track];
    State::Entry entry{name, &it->second, loop, delay, 0};
    if (!t.current)
        t.current = entry;
    else
        t.queue.push_back(entry);
    return true;
}

std::string SkeletonNode::getCurrentAnimation(int track) const
{
    // Uses find rather than the index operator, so asking about an unused track does not create
    // it.
    const auto it = m_state->tracks.find(track);
    return it != m_state->tracks.end() && it->second.current ? it->second.current->name : "";
}

void SkeletonNode::onEnter()
{
    Node::onEnter();
    // From here on the frame loop calls update while the node is on screen.
    scheduleUpdate();
}

namespace
{

// Keyed rotations and translations add to the setup pose; keyed scales multiply it.
void apply(const Animation& animation, float time, const SkeletonNode::Model& model, Pose& pose)
{
    for (const BoneTimelines& t : animation.bones)
    {
        // Results are built from the setup values and not from the current pose, so applying a
        // frame again does not add up: a setup rotation of 30 with a key of 15 gives 45 every
        // time.
        const BoneSetup& setup = model.bones[static_cast<size_t>(t.bone)];
        BoneSetup& bone = pose.bones[static_cast<size_t>(t.bone)];
        float v[2] = {0, 0};
        if (!t.rotate.keys.empty())
        {
            t.rotate.sample(time, v, 1);
            bone.rotation = setup.rotation + v[0];
        }
        if (!t.translate.keys.empty())
        {
            t.translate.sample(time, v, 2);
            bone.x = setup.x + v[0];
            bone.y = setup.y + v[1];
        }
        if (!t.scale.keys.empty())
        {
            t.scale.sample(time, v, 2);
            bone.scaleX = setup.scaleX * v[0];
            bone.scaleY = setup.scaleY * v[1];
        }
    }
    for (const SlotTimelines& t : animation.slots)
    {
        // A colour key replaces the slot's colour, unlike bone keys, which combine with the setup.
        // The check also matters for c, which sample would leave unset without keys.
        if (!t.color.keys.empty())
        {
            float c[4];
            t.color.sample(time, c, 4);
            pose.slotColors[static_cast<size_t>(t.slot)] = Color4F{c[0], c[1], c[2], c[3]};
        }
        // The last key in the list whose time has come wins, so the list is expected in time
        // order. Before the first key's time the slot keeps the region it already shows.
        for (const RegionKey& k : t.regions)
            if (k.time <= time)
                pose.slotRegions[static_cast<size_t>(t.slot)] = k.region;
    }
}

} // namespace

// Moves each track on by dt, switches to queued animations that are due, and writes the result
// into the pose. Nothing is blended: an animation overwrites exactly the properties it keys.
void SkeletonNode::update(float dt)
{
    for (auto& [index, track] : m_state->tracks)
    {
        if (!track.current)
            continue;
        State::Entry* entry = &*track.current;
        entry->time += dt;
        const float duration = entry->animation->duration;
        // The next queued animation starts when this one has run its time and the queued delay.
        while (!track.queue.empty() && entry->time >= duration + track.queue.front().delay)
        {
            // Time past the switch point goes to the next animation, so no time is lost. With a
            // duration of 1, a delay of 0.5 and 1.75 seconds played, the next one starts at 0.25.
            // A long dt can pass through several short entries in this loop.
            const float over = entry->time - duration - track.queue.front().delay;
            track.current = track.queue.front();
            track.queue.pop_front();
            entry = &*track.current;
            entry->time = over;
        }
        const float d = entry->animation->duration;
        // At 5 seconds into a 2-second animation, a loop samples time 1 and a single run holds
        // time 2. The d > 0 test keeps fmod from dividing by zero; an animation of zero duration
        // is sampled at 0.
        const float time = entry->loop && d > 0 ? std::fmod(entry->time, d) : std::min(entry->time, d);
        apply(*entry->animation, time, *m_model, m_state->pose);
    }
}

namespace
{

// Scales, then rotates, then moves to the bone's position in its parent's space. (a, b) is the
// turned x axis and (c, d) the turned y axis: at 90 degrees and scale 1 they are (0, 1) and (-1,
// 0).
Transform boneTransform(const BoneSetup& bone)
{
    // The file turns anticlockwise.
    const float r = bone.rotation * kDegrees;
    Transform t;
    t.a = std::cos(r) * bone.scaleX;
    t.b = std::sin(r) * bone.scaleX;
    t.c = -std::sin(r) * bone.scaleY;
    t.d = std::cos(r) * bone.scaleY;
    t.tx = bone.x;
    t.ty = bone.y;
    return t;
}

} // namespace

// Corners of every visible slot's region in node space, in slot order: bl, br, tl, tr.
static std::vector<std::array<Vec2, 4>> regionCorners(const SkeletonNode::Model& model, const Pose& pose,
                                                      std::vector<size_t>* slots)
{
    std::vector<Transform> world(pose.bones.size());
    for (size_t i = 0; i < pose.bones.size(); ++i)
    {
        const Transform local = boneTransform(pose.bones[i]);
        const int parent = pose.bones[i].parent;
        // The parent's transform is already final here, as parents come before their children.
        world[i] = parent < 0 ? local : world[static_cast<size_t>(parent)] * local;
    }
    std::vector<std::array<Vec2, 4>> corners;
    for (size_t s = 0; s < model.slots.size(); ++s)
    {
        const int regionIndex = pose.slotRegions[s];
        // Hidden slots are left out, so positions in corners differ from slot indices; slots, when
        // given, records which slot each quad belongs to.
        if (regionIndex < 0)
            continue;
        const Region& region = model.regions[static_cast<size_t>(regionIndex)];
        const float k = model.unitsPerPixel;
        // Places the pivot on the bone's origin. A region of 40 by 20 pixels with pivot (10, 5) at
        // 0.5 units per pixel spans x from -5 to 15 and y from -2.5 to 7.5.
        const float x0 = -region.pivot.x * k, y0 = -region.pivot.y * k;
        const float x1 = x0 + region.rect.size.width * k, y1 = y0 + region.rect.size.height * k;
        const Transform& bone = world[static_cast<size_t>(model.slots[s].bone)];
        corners.push_back({bone.apply(Vec2(x0, y0)), bone.apply(Vec2(x1, y0)), bone.apply(Vec2(x0, y1)),
                           bone.apply(Vec2(x1, y1))});
        if (slots)
            slots->push_back(s);
    }
    return corners;
}

Rect SkeletonNode::getPoseBounds() const
{
    std::vector<Vec2> points;
    for (const auto& quad : regionCorners(*m_model, m_state->pose, nullptr))
        points.insert(points.end(), quad.begin(), quad.end());
    return boundsOf(points.data(), points.size());
}

// Follows the drawn regions in their current pose rather than the content size, so the box changes
// as the animation plays.
Rect SkeletonNode::getBoundingBox() const
{
    return nodeToParentTransform().apply(getPoseBounds());
}

// Draws one quad per visible slot, in slot order, so later slots cover earlier ones. The geometry
// is recomputed from the pose on every call.
void SkeletonNode::draw(Renderer& renderer, const Transform& world)
{
    std::vector<size_t> slots;
    const auto corners = regionCorners(*m_model, m_state->pose, &slots);
    const Texture& texture = *m_model->texture;
    const float tw = static_cast<float>(texture.getPixelsWide()),
                th = static_cast<float>(texture.getPixelsHigh());
    const float opacity = static_cast<float>(m_displayedOpacity) / 255.0f;
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const size_t s = slots[i];
        const Region& region = m_model->regions[static_cast<size_t>(m_state->pose.slotRegions[s])];
        const Color4F& c = m_state->pose.slotColors[s];
        // Slot alpha and the node's displayed opacity combine into one factor, which also
        // multiplies the colour channels: the vertex colours are premultiplied. A slot red of 1 on
        // a node red of 200 with a = 0.5 gives 100, and the alpha is 127.
        const float a = std::clamp(c.a, 0.0f, 1.0f) * opacity;
        const auto channel = [a](float v, uint8_t node)
        { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * a * node); };
        const uint8_t r = channel(c.r, m_displayedColor.r), g = channel(c.g, m_displayedColor.g),
                      b = channel(c.b, m_displayedColor.b);
        const uint8_t alpha = static_cast<uint8_t>(a * 255.0f);
        const float u0 = region.rect.minX() / tw, u1 = region.rect.maxX() / tw;
        // Atlas rectangles count y downwards, so minY is the top edge. On a page 100 pixels high,
        // a region at y 10 with height 20 has vTop 0.1 and vBottom 0.3.
        const float vTop = region.rect.minY() / th, vBottom = region.rect.maxY() / th;
        // Same corner order as regionCorners, bottom edge first; changing one without the other
        // would distort the picture.
        const float u[4] = {u0, u1, u0, u1}, v[4] = {vBottom, vBottom, vTop, vTop};
        Vertex quad[4];
        for (int k = 0; k < 4; ++k)
        {
            const Vec2 p = world.apply(corners[i][static_cast<size_t>(k)]);
            quad[k] = Vertex{p.x, p.y, u[k], v[k], r, g, b, alpha};
        }
        renderer.drawQuad(&texture, BlendMode::Normal, nullptr, quad);
    }
}

} // namespace engine
