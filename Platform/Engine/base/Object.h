// Counted engine objects, the handle that holds them and the one factory behind every create().
//
// Lifetime rules:
// - An object starts with one reference. create<T>() hands that reference to the frame's release
//   pool, so a factory's result lives until the end of the current frame unless something keeps it.
// - A parent keeps its children, the director keeps a running action (not its node), a registered
//   listener keeps its closure; Ref<T> keeps whatever it points at. The last release destroys the
//   object at once.
// - While the engine calls back into an object (an action step, a timer, a touch or key handler)
//   it holds an extra reference, so the callback may remove its own node and go on.
#pragma once

#include <cstdint>
#include <utility>

namespace engine
{

class Object
{
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain() { ++m_references; }
    // Destroys the object when the count reaches zero.
    void release();
    // Hands one reference to the release pool, drained at the end of the frame.
    Object* autorelease();
    uint32_t referenceCount() const { return m_references; }

private:
    uint32_t m_references = 1;
};

// Drops every reference handed to the pool; the director calls it at the end of each frame.
void drainReleasePool();

// The counted handle: owns one reference for as long as it points at the object.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_object(object)
    {
        if (m_object)
            m_object->retain();
    }
    Ref(const Ref& other) : Ref(other.m_object) {}
    Ref(Ref&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get())
    {
    }
    ~Ref() { reset(); }

    Ref& operator=(const Ref& other)
    {
        Ref(other).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        Ref(std::move(other)).swap(*this);
        return *this;
    }
    Ref& operator=(T* object)
    {
        Ref(object).swap(*this);
        return *this;
    }

    void reset()
    {
        if (T* old = std::exchange(m_object, nullptr))
            old->release();
    }
    void swap(Ref& other) noexcept { std::swap(m_object, other.m_object); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const Ref& other) const { return m_object == other.m_object; }
    bool operator==(const T* other) const { return m_object == other; }

private:
    T* m_object = nullptr;
};

// The factory helper: constructs T, runs init(args...) and hands the result to the release pool.
// Returns null, having destroyed the object, when init fails.
template <class T, class... Args>
T* create(Args&&... args)
{
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...))
    {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
