// One field of a data record with its getter and setter, named after the field as the records'
// callers expect (getlevel / setlevel). Text getters hand out a copy.
#pragma once

// clang-format off
#define DATA_PROPERTY(Type, name)                                                                    \
public:                                                                                              \
    Type get##name() const { return m_##name; }                                                      \
    void set##name(const Type& value) { m_##name = value; }                                          \
                                                                                                     \
private:                                                                                             \
    Type m_##name{};

// The same pair, virtual, for the run-time values of a store.
#define DATA_VIRTUAL_PROPERTY(Type, name, field)                                                     \
public:                                                                                              \
    virtual Type get##name() const { return field; }                                                 \
    virtual void set##name(Type value) { field = value; }
// clang-format on
