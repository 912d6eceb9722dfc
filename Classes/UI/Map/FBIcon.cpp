/*
 * Builds a friend's entry as one button that carries the picture, frames, dots and name as
 * children, and turns taps into announcements. An entry starts out selected, so initUI already
 * reports the friend to the add list while the icon is being created; later taps alternate between
 * the remove and add lists. The selection flag is the single source for both the look and the list
 * chosen, and the borrowed record is what listeners receive.
 */
#include "UI/Map/FBIcon.h"

#include "UI/Map/FrameSprite.h"

#include "DevelopmentKit/Listener/ManagerListener.h"
#include "DevelopmentKit/Network/SpriteEx.h"
#include "Engine/render/Label.h"

namespace
{
constexpr engine::Size kAvatarSize{166, 166};
constexpr engine::Vec2 kDotAt{0.88f, 0.2f};
constexpr float kNameGap = 10;
constexpr float kNameHeight = 0.75f;
constexpr float kNameFontSize = 30;
const char* const kNameFont = "Aria.ttf";
// The package's own TrueType font, for a system that lacks the one above.
const char* const kFallbackFont = "font.ttf";

engine::Sprite* addFramePart(engine::Node* parent, const char* name, engine::Vec2 at)
{
    engine::Sprite* sprite = frameSpriteOrBlank(name);
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}
} // namespace

const char* const FBIcon::kAddListName = "facebookAddList";
const char* const FBIcon::kRemoveListName = "facebookRemoveList";

bool FBIcon::init(FBUserData* userData)
{
    // A null record is refused before anything is built, so initUI can read its fields unchecked.
    if (!engine::Node::init() || !userData)
        return false;
    m_userData = userData;
    initUI();
    return true;
}

void FBIcon::initUI()
{
    m_button = KVZButton::create("game_invite_rwk.png", "", "", true);
    m_button->setBounceEnable(false);
    m_button->AddTouchEventListener([this](engine::Node* sender, KVZButton::TouchEventType type)
                                    { onIconClick(sender, type); });
    addChild(m_button);

    m_frame = frameSpriteOrBlank("game_invite_txk_d.png");
    // The frame's size is the measure for the rest: its middle places the avatar and both
    // outlines, and its width decides where the name begins.
    const engine::Size frame = m_frame->getContentSize();
    const engine::Vec2 frameAt{frame.width * 0.5f, frame.height * 0.5f};
    m_frame->setPosition(frameAt);
    m_button->addChild(m_frame);

    m_avatar = SpriteEx::createWithUrl(m_userData->pictureUrl, kAvatarSize, "");
    if (m_avatar)
    {
        m_avatar->setPosition(frameAt);
        m_button->addChild(m_avatar);
    }
    m_frameUnchecked = addFramePart(m_button, "game_invite_txk_unchecked.png", frameAt);
    // Only this part is hidden, which matches the initial m_selected of true. A different starting
    // value would need a different look here and another announcement at the end.
    m_frameUnchecked->setVisible(false);
    m_frameChecked = addFramePart(m_button, "game_invite_txk_checked.png", frameAt);

    const engine::Size button = m_button->getContentSize();
    const engine::Vec2 dotAt{button.width * kDotAt.x, button.height * kDotAt.y};
    m_dotUnchecked = addFramePart(m_button, "game_invite_dian_unchecked.png", dotAt);
    m_dotChecked = addFramePart(m_button, "game_invite_dian_checked.png", dotAt);

    m_nameLabel = engine::Label::createWithTrueType(m_userData->name, kNameFont, kNameFontSize);
    if (!m_nameLabel)
        m_nameLabel = engine::Label::createWithTrueType(m_userData->name, kFallbackFont, kNameFontSize);
    if (m_nameLabel)
    {
        // Anchored at the middle of its left edge, the name grows to the right however long it is.
        // Beside a frame 170 wide it starts at x 180.
        m_nameLabel->setAnchorPoint({0, 0.5f});
        m_nameLabel->setPosition({frame.width + kNameGap, kNameHeight * frame.height});
        m_button->addChild(m_nameLabel);
    }
    ManagerListener::getInstance()->runListener(kAddListName, m_userData);
}

void FBIcon::onIconClick(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    // Flipped first, since the look and the list both follow the new state. The first tap goes
    // from true to false, shows the unchecked frame and runs the remove list.
    m_selected = !m_selected;
    showSelection();
    ManagerListener::getInstance()->runListener(m_selected ? kAddListName : kRemoveListName, m_userData);
}

// The unchecked dot stays: the checked one covers it while selected.
void FBIcon::showSelection()
{
    m_dotChecked->setVisible(m_selected);
    m_frameUnchecked->setVisible(!m_selected);
    m_frameChecked->setVisible(m_selected);
}
