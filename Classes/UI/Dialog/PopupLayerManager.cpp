/*
 * Keeps a stack of dialog types, not of dialogs: pop() builds a fresh dialog under the parent and
 * z-order taken from the first pushed node.
 */
#include "UI/Dialog/PopupLayerManager.h"

#include "UI/Dialog/ReadyLayer.h"

namespace
{
PopupLayerManager* s_PopupLayerManager = nullptr;
}

PopupLayerManager* PopupLayerManager::getInstance()
{
    if (!s_PopupLayerManager)
        s_PopupLayerManager = new PopupLayerManager();
    return s_PopupLayerManager;
}

void PopupLayerManager::push(int type, engine::Node* node)
{
    if (m_types.empty() && node)
    {
        m_parent = node->getParent();
        m_zOrder = node->getLocalZOrder();
    }
    m_types.push_back(type);
}

bool PopupLayerManager::pop()
{
    if (m_types.empty())
        return true;
    const int type = m_types.back();
    m_types.pop_back();
    if (type == TypeReady && m_parent)
        if (auto* dialog = ReadyLayer::create())
            m_parent->addChild(dialog, m_zOrder);
    // Forgets the parent with the last entry, so the next push() records its own.
    if (m_types.empty())
    {
        m_parent = nullptr;
        m_zOrder = 0;
    }
    return false;
}
