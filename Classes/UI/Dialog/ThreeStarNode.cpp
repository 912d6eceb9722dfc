/*
 * Builds three empty stars, each carrying a hidden full star, and pops in as many full ones as
 * were earned. init creates the pairs in slot order and keeps the full stars in m_fullStars, so an
 * index there is also the slot number startAnimate compares with its count. init must therefore
 * have run before startAnimate shows anything.
 */
#include "UI/Dialog/ThreeStarNode.h"

#include "UI/Dialog/DialogFrame.h"

#include "ScreenServices.h"

#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"
#include "Engine/render/Label.h"
#include "Engine/render/Sprite.h"

#include <string>

namespace
{

struct Slot
{
    float scale;
    float rotation;
};
// The outer stars lean out and sit smaller than the middle one.
constexpr Slot kSlots[] = {{0.7f, -15}, {1.0f, 0}, {0.7f, 15}};
constexpr float kStepSeconds = 0.3f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kFlashScale = 1.3f;
constexpr float kFlashSeconds = 0.1f;
constexpr float kSettleSeconds = 0.3f;
constexpr float kEditorLabelScale = 0.35f;

} // namespace

bool ThreeStarNode::init()
{
    if (!engine::Node::init())
        return false;
    setName("ThreeStarNode");
    m_fullStars.clear();
    for (int i = 0; i < 3; ++i)
    {
        engine::Sprite* empty = frameSprite("game_share_icon_star_d.png");
        addChild(empty);
        CUIEdit::markEditableNode(empty, "emptyStar" + std::to_string(i + 1), false);

        // The full star is a child of the empty one, so it is centred in that star's space and
        // inherits the slot's scale and rotation.
        const engine::Vec2 centre{empty->getContentSize().width * 0.5f,
                                  empty->getContentSize().height * 0.5f};
        engine::Sprite* full = frameSprite("game_share_icon_star.png");
        full->setPosition(centre);
        empty->addChild(full);
        full->setVisible(false);
        m_fullStars.push_back(full);

        empty->setScale(kSlots[i].scale);
        empty->setRotation(kSlots[i].rotation);
        // The slot numbers exist only while UI editing is on.
        if (CUIEdit::IsEnableUIEdit())
            if (auto* number =
                    engine::Label::createWithBitmapFont("game_font_whitecoffe.fnt", std::to_string(i + 1)))
            {
                number->setScale(kEditorLabelScale);
                number->setPosition(centre);
                empty->addChild(number);
            }
    }
    return true;
}

// Can be called again to replay. A count of 0 or less hides the three full stars, and a count
// above 3 shows just three.
void ThreeStarNode::startAnimate(int count, float delay)
{
    for (size_t i = 0; i < m_fullStars.size(); ++i)
    {
        engine::Sprite* star = m_fullStars[i];
        // Ends a pop-in still under way, which would otherwise keep changing opacity and scale
        // after the reset below.
        star->stopAllActions();
        const bool earned = static_cast<int>(i) < count;
        star->setVisible(earned);
        if (!earned)
            continue;
        star->setOpacity(0);
        star->setScale(1.0f);
        // With delay 0 the stars start at 0, 0.3 and 0.6 s.
        const float wait = delay + kStepSeconds * i;
        // Fade and scale are separate actions with the same wait, so they run side by side: the
        // star appears while it swells to 1.3 and then settles to 1.
        star->runAction(
            engine::Sequence::create({engine::Delay::create(wait), engine::FadeIn::create(kFadeSeconds)}));
        star->runAction(engine::Sequence::create({
            engine::Delay::create(wait),
            engine::ScaleTo::create(kFlashSeconds, kFlashScale),
            engine::Eased::create(engine::ScaleTo::create(kSettleSeconds, 1.0f), engine::Easing::BackOut),
        }));
    }
}
