/*
 * Holds the single scene factory, created on first use.
 */
#include "SceneFactory.h"

namespace Common
{

SceneFactory* SceneFactory::GetInstance()
{
    static SceneFactory instance;
    return &instance;
}

} // namespace Common
