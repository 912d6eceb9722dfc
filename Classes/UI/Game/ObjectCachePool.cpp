/*
 * Hands out reusable engine objects and makes a new one only when no pooled one is free.
 * loadObjectCache fills the lists from the recipes, and the three getters search them for an
 * object without a parent. What a getter has to create joins its list, so the pool grows to the
 * highest demand and does not shrink until unloadObjectCache.
 */
#include "UI/Game/ObjectCachePool.h"

#include "UI/Game/PiecesSprite.h"

#include "Match/element/MatchTypes.h"

#include "Engine/base/Log.h"
#include "Engine/io/PropertyList.h"
#include "Engine/render/ParticleSystem.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/TextureCache.h"

namespace
{

// Nothing marks the object as taken: the caller has to add it to a parent before asking again, or
// the same object comes back.
template <class T>
T* firstFree(const std::vector<engine::Ref<T>>& list)
{
    for (const auto& object : list)
        if (!object->getParent())
            return object.get();
    return nullptr;
}

} // namespace

ObjectCachePool* ObjectCachePool::getInstance()
{
    // Created on first use and not deleted, so it outlives every scene.
    static ObjectCachePool* pool = new ObjectCachePool();
    return pool;
}

void ObjectCachePool::loadObjectCache()
{
    for (int key = kFirstParticleKey; key <= kLastParticleKey; ++key)
    {
        // The recipe is used without a test, so particleRecipe has to cover each key from the
        // first to the last.
        const auto recipe = particleRecipe(key);
        std::string& fileName = particleFileNames[key];
        fileName = recipe->definitionFile;
        // A definition that cannot be read leaves no entry here; makeParticleSystem then returns
        // null and the key's list stays empty.
        if (auto dictionary = engine::readPropertyList(fileName))
            particleData[key] = std::move(*dictionary);
        engine::Texture* texture = engine::TextureCache::getInstance()->addImage(recipe->texture);
        auto& list = particleLists[key];
        for (int i = 0; i < recipe->count; ++i)
            if (engine::ParticleSystem* system = makeParticleSystem(key))
            {
                system->setTexture(texture);
                list.emplace_back(system);
            }
    }
    // The type is only a filler; getPiecesSpriteObject sets the real one.
    for (int i = 0; i < kPreloadedSprites; ++i)
        if (PiecesSprite* sprite = PiecesSprite::create(PiecesColorFirst, 0))
            piecesSprites.emplace_back(sprite);
    for (int i = 0; i < kPreloadedSprites; ++i)
        normalSprites.emplace_back(engine::Sprite::create());
}

void ObjectCachePool::unloadObjectCache()
{
    // This drops the pool's references only. The definitions stay, and since loading appends to
    // the lists, they should be emptied between two loads.
    particleLists.clear();
    piecesSprites.clear();
    normalSprites.clear();
}

engine::ParticleSystem* ObjectCachePool::makeParticleSystem(int key)
{
    const auto data = particleData.find(key);
    if (data == particleData.end())
        return nullptr;
    return engine::ParticleSystem::createFromDictionary(data->second, particleFileNames[key]);
}

engine::ParticleSystem* ObjectCachePool::getParticleObject(ObjectCacheEnum key)
{
    std::string fileName;
    auto& list = getParticleListAndFileName(key, fileName);
    if (engine::ParticleSystem* system = firstFree(list))
    {
        // A pooled system may have run out, so it has to start afresh.
        system->resetSystem();
        return system;
    }
    engine::ParticleSystem* system = makeParticleSystem(key);
    if (!system)
    {
        // Skipped by the caller: an effect without particles is still an effect.
        engine::log("no particle definition for key %d", static_cast<int>(key));
        return nullptr;
    }
    list.emplace_back(system);
    return system;
}

PiecesSprite* ObjectCachePool::getPiecesSpriteObject(int piecesType, int effectType)
{
    if (PiecesSprite* sprite = firstFree(piecesSprites))
    {
        // Children and scale of the last user go first, then the new picture is set.
        sprite->reset();
        sprite->updateDisplay(piecesType, effectType);
        return sprite;
    }
    PiecesSprite* sprite = PiecesSprite::create(piecesType, effectType);
    if (sprite)
        piecesSprites.emplace_back(sprite);
    return sprite;
}

engine::Sprite* ObjectCachePool::getNormalSpriteObject()
{
    if (engine::Sprite* sprite = firstFree(normalSprites))
    {
        sprite->setTag(0);
        sprite->setName("");
        sprite->setPosition(0, 0);
        return sprite;
    }
    engine::Sprite* sprite = engine::Sprite::create();
    normalSprites.emplace_back(sprite);
    return sprite;
}

std::vector<engine::Ref<engine::ParticleSystem>>&
ObjectCachePool::getParticleListAndFileName(int key, std::string& fileName)
{
    // The index operator adds an empty name and list for an unknown key. The returned reference
    // survives later insertions, but not unloadObjectCache.
    fileName = particleFileNames[key];
    return particleLists[key];
}
