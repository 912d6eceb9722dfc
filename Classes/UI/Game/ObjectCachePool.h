#pragma once
// Ready-made particle systems, piece sprites and plain sprites for the level scene, so that match
// effects and refills build no engine objects in the middle of play. An object is free while it
// has no parent: a user gives it back by taking it off the display tree.
#include "Engine/base/Object.h"
#include "Engine/base/Value.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class ParticleSystem;
class Sprite;
} // namespace engine
class PiecesSprite;

enum ObjectCacheEnum
{
    ObjectCacheColourStoneFirst = 8,
    ObjectCacheColourStoneLast = 13,
    ObjectCacheIceFirst = 14,
    ObjectCacheIceLast = 15,
    ObjectCacheRockFirst = 16,
    ObjectCacheRockLast = 20,
    ObjectCacheWhiteChocFirst = 21,
    ObjectCacheWhiteChocLast = 22,
    ObjectCacheBear = 23,
    ObjectCacheEggFirst = 24,
    ObjectCacheEggLast = 26,
    ObjectCachePiecesSprite = 28,
    ObjectCacheNormalSprite = 29,
};

class ObjectCachePool
{
public:
    // What the pool prepares for one particle key.
    struct ParticleRecipe
    {
        std::string definitionFile;
        std::string texture;
        int count = 0;
    };
    static constexpr int kFirstParticleKey = ObjectCacheColourStoneFirst;
    static constexpr int kLastParticleKey = ObjectCacheEggLast;
    static constexpr int kPreloadedSprites = 100;
    // The recipe of a particle key; none for keys without particles.
    static std::optional<ParticleRecipe> particleRecipe(int key);

    static ObjectCachePool* getInstance();

    void loadObjectCache();
    void unloadObjectCache();
    // A free particle system of the key, restarted; null for a key without a definition.
    engine::ParticleSystem* getParticleObject(ObjectCacheEnum key);
    // A free piece sprite showing these types at scale 1.
    PiecesSprite* getPiecesSpriteObject(int piecesType, int effectType);
    // A free plain sprite with tag 0, no name and position (0, 0); its picture is the last user's.
    engine::Sprite* getNormalSpriteObject();
    std::vector<engine::Ref<engine::ParticleSystem>>& getParticleListAndFileName(int key,
                                                                                 std::string& fileName);

private:
    ObjectCachePool() = default;
    engine::ParticleSystem* makeParticleSystem(int key);

    std::map<int, std::vector<engine::Ref<engine::ParticleSystem>>> particleLists;
    std::map<int, std::string> particleFileNames;
    std::map<int, engine::ValueMap> particleData;
    std::vector<engine::Ref<PiecesSprite>> piecesSprites;
    std::vector<engine::Ref<engine::Sprite>> normalSprites;
};
