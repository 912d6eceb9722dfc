// The back and home keys go to the top-most layer that wants them. Layers push themselves when
// they enter the screen and remove themselves when they leave; the stack does not own them.
#pragma once

#include <cstddef>
#include <deque>

enum KeyPressType : int
{
    HomePress = 0,
    BackPress = 1,
};

// A further base of an engine layer that reacts to the keys; both handlers do nothing by default.
class LayerOrderBase
{
public:
    virtual void handleBackPress() {}
    virtual void handleHomePress() {}

protected:
    ~LayerOrderBase() = default;
};

class LayerOrderCtrl
{
public:
    static LayerOrderCtrl* getInstance();

    // On top; duplicates are allowed.
    void push(LayerOrderBase* layer);
    void pop();
    // The entry nearest the top.
    void remove(LayerOrderBase* layer);
    void clear();
    // To the top entry only; an unknown type or an empty stack does nothing.
    void sendMsg(int type);

    size_t size() const { return m_layers.size(); }
    LayerOrderBase* top() const { return m_layers.empty() ? nullptr : m_layers.front(); }

private:
    LayerOrderCtrl() = default;
    std::deque<LayerOrderBase*> m_layers; // front is the top
};
