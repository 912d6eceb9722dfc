// Remembers the dialogs covered by a newer one on a screen, so that closing the top dialog can bring
// back the one below it. Only the level-start dialog can be brought back; every restored dialog goes
// where the first covered one stood. Main thread only.
#pragma once

#include <vector>

namespace engine
{
class Node;
}

class PopupLayerManager
{
public:
    // Dialog types the stack knows.
    enum Type
    {
        TypeOther = 1,
        TypeReady = 2,
    };

    static PopupLayerManager* getInstance();

    // Records a dialog of that type that is being covered.
    void push(int type, engine::Node* node);
    // Drops the top type and restores its dialog; true when the stack was already empty.
    bool pop();

    bool isEmpty() const { return m_types.empty(); }

private:
    engine::Node* m_parent = nullptr; // not owned; must outlive the stacked entries
    int m_zOrder = 0;
    std::vector<int> m_types;
};
