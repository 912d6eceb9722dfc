#include "DevelopmentKit/Layer/LayerOrderCtrl.h"

#include <algorithm>

LayerOrderCtrl* LayerOrderCtrl::getInstance()
{
    static LayerOrderCtrl* instance = new LayerOrderCtrl();
    return instance;
}

void LayerOrderCtrl::push(LayerOrderBase* layer)
{
    m_layers.push_front(layer);
}

void LayerOrderCtrl::pop()
{
    if (!m_layers.empty())
        m_layers.pop_front();
}

void LayerOrderCtrl::remove(LayerOrderBase* layer)
{
    auto found = std::find(m_layers.begin(), m_layers.end(), layer);
    if (found != m_layers.end())
        m_layers.erase(found);
}

void LayerOrderCtrl::clear()
{
    m_layers.clear();
}

void LayerOrderCtrl::sendMsg(int type)
{
    LayerOrderBase* layer = top();
    if (!layer)
        return;
    if (type == HomePress)
        layer->handleHomePress();
    else if (type == BackPress)
        layer->handleBackPress();
}
