// Depth-first searches of a node tree, shared by the tests and the test-only native helper.
#pragma once

#include "Engine/scene/Node.h"

#include <string>

namespace testsupport
{

// The first node of that name under root, root included; null when none (or no root).
inline engine::Node* findNode(engine::Node* root, const std::string& name)
{
    if (!root)
        return nullptr;
    if (root->getName() == name)
        return root;
    for (const auto& child : root->getChildren())
        if (engine::Node* found = findNode(child.get(), name))
            return found;
    return nullptr;
}

// The first node of that type under root, root included; null when none (or no root).
template <class T>
T* findNodeOfType(engine::Node* root)
{
    if (!root)
        return nullptr;
    if (auto* found = dynamic_cast<T*>(root))
        return found;
    for (const auto& child : root->getChildren())
        if (T* found = findNodeOfType<T>(child.get()))
            return found;
    return nullptr;
}

} // namespace testsupport
