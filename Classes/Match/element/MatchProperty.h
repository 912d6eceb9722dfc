#pragma once

// One virtual getter and setter pair around a member, the way every match-engine class exposes its state.
#define MATCH_PROPERTY(Type, Name, Init)                                                                     \
protected:                                                                                                   \
    Type Name = Init;                                                                                        \
                                                                                                             \
public:                                                                                                      \
    virtual Type get##Name() const                                                                           \
    {                                                                                                        \
        return Name;                                                                                         \
    }                                                                                                        \
    virtual void set##Name(Type value)                                                                       \
    {                                                                                                        \
        Name = value;                                                                                        \
    }
