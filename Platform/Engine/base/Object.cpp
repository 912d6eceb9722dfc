#include "Engine/base/Object.h"

#include <vector>

namespace engine
{
namespace
{

// Objects handed to the pool this frame; a drain may release objects that autorelease others.
std::vector<Object*>& pool()
{
    static std::vector<Object*> objects;
    return objects;
}

} // namespace

Object::~Object() = default;

void Object::release()
{
    if (--m_references == 0)
        delete this;
}

Object* Object::autorelease()
{
    pool().push_back(this);
    return this;
}

void drainReleasePool()
{
    while (!pool().empty())
    {
        std::vector<Object*> batch;
        batch.swap(pool());
        for (Object* object : batch)
            object->release();
    }
}

} // namespace engine
