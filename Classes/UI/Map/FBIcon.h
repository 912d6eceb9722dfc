// A friend's entry in an invitation list: picture, name and a checked look that a tap toggles. Each
// change is announced to the named listener lists, where an invitation screen would collect the
// chosen friends.
#pragma once

#include "ScreenServices.h"

#include "Engine/scene/Node.h"

#include <string>

class SpriteEx;
namespace engine
{
class Label;
}

// A friend as the host lists one.
struct FBUserData
{
    std::string id;
    std::string name;
    std::string pictureUrl;
};

class FBIcon : public engine::Node
{
public:
    static const char* const kAddListName;
    static const char* const kRemoveListName;

    // The record is borrowed and must outlive the icon.
    static FBIcon* create(FBUserData* userData) { return engine::create<FBIcon>(userData); }
    using engine::Node::init;
    bool init(FBUserData* userData);
    void initUI();
    void onIconClick(engine::Node* sender, KVZButton::TouchEventType type);

    bool isSelected() const { return m_selected; }
    KVZButton* getButton() const { return m_button; }
    engine::Sprite* getCheckedDot() const { return m_dotChecked; }
    engine::Sprite* getUncheckedFrame() const { return m_frameUnchecked; }
    engine::Sprite* getCheckedFrame() const { return m_frameChecked; }

private:
    void showSelection();

    SpriteEx* m_avatar = nullptr;
    KVZButton* m_button = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_dotUnchecked = nullptr;
    engine::Sprite* m_dotChecked = nullptr;
    engine::Sprite* m_frameUnchecked = nullptr;
    engine::Sprite* m_frameChecked = nullptr;
    engine::Label* m_nameLabel = nullptr;
    FBUserData* m_userData = nullptr;
    bool m_selected = true;
};
