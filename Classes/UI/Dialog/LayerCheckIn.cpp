/*
 * Shows the save data's check-in state as a row of day cells and passes a claim back to it.
 * readState copies that state into m_open, m_days and m_type, and updateCheckInUI derives the look
 * of every cell from the first two. After a press, checkInBtnCallback lets the save data decide,
 * reads the state again, redraws, and runs the banner if an award came back. Pictures are found by
 * the award's text through one table shared by cells and banner.
 */
#include "UI/Dialog/LayerCheckIn.h"

#include "ButtonRelease.h"
#include "UI/Map/FrameSprite.h"

#include "Engine/action/Actions.h"
#include "Engine/action/Ease.h"

#include <cstdio>

namespace
{
constexpr float kEntrySeconds = 0.4f;
constexpr float kExitSeconds = 0.5f;
constexpr float kExitHeightFactor = 0.7f;
constexpr uint8_t kBackdropAlpha = 150;
// The last day only differs in the frame picture of its highlight.
constexpr int kLastDay = 7;
constexpr float kCaptionHeight = 0.16f;
constexpr int kHighlightZOrder = 100;
constexpr int kBannerZOrder = 100;
constexpr float kBannerInSeconds = 0.5f;
constexpr float kBannerStaySeconds = 2.0f;
constexpr float kBannerOutSeconds = 0.6f;
constexpr float kBannerExitWidthFactor = 0.7f;
// An award without a picture of its own still gets a cell that can be seen and pressed.
const char* const kStandInCell = "game_levelup_icon_box.png";

// Ties an award's text to the middle part of two picture names, which rewardPicture completes:
// "icon_box1" becomes "game_reward_icon_box1.png".
struct AwardLook
{
    const char* award;
    const char* cellStem;
    const char* bannerStem;
};

// Looked up by award, not by day, so a table that grants the awards in another order still gets
// matching pictures. The day caption on a cell comes from the cell's index instead.
constexpr AwardLook kAwardLooks[] = {
    {"Energy=5", "icon_box1", "receive_txt_day1"},     {"Energy=15", "icon_box2", "receive_txt_day2"},
    {"EnergyTime=1", "icon_box3", "receive_txt_day3"}, {"EnergyTime=2", "icon_box4", "receive_txt_day4"},
    {"EnergyTime=3", "icon_box5", "receive_txt_day5"}, {"EnergyTime=4", "icon_box6", "receive_txt_day6"},
    {"EnergyTime=8", "icon_box7", "receive_txt_day7"},
};

std::string rewardPicture(const std::string& stem)
{
    return "game_reward_" + stem + ".png";
}

// The format must hold exactly one %d: "txt_day%d" with day 3 gives "game_reward_txt_day3.png".
std::string dayPicture(const char* format, int day)
{
    char stem[32];
    std::snprintf(stem, sizeof stem, format, day);
    return rewardPicture(stem);
}

// Matches the whole text, so "Energy=50" does not find "Energy=5". The result points into the
// constant table and stays valid; it is null for an unknown award.
const AwardLook* findLook(const std::string& award)
{
    for (const AwardLook& look : kAwardLooks)
        if (award == look.award)
            return &look;
    return nullptr;
}

} // namespace

std::string LayerCheckIn::getIconWithAward(const std::string& award)
{
    const AwardLook* look = findLook(award);
    return look ? rewardPicture(look->cellStem) : std::string();
}

std::string LayerCheckIn::getSuccessIconWithAward(const std::string& award)
{
    const AwardLook* look = findLook(award);
    return look ? rewardPicture(look->bannerStem) : std::string();
}

bool LayerCheckIn::init()
{
    // Must come first, because m_type, which picks the award rows on the next line, is filled in
    // here. The rows in turn decide how many cells initUI builds.
    readState();
    m_rows = CDataGame::getInstance()->getFixedTypeCheckInData(m_type);
    return initDialog({"LayerCheckIn", "LayerCheckIn", kEntrySeconds, kExitSeconds, kExitHeightFactor});
}

void LayerCheckIn::readState()
{
    CDataSave::getInstance()->getCheckInData(m_open, m_days, m_type);
}

void LayerCheckIn::initUI()
{
    auto* backdrop = engine::ColorLayer::create({0, 0, 0, kBackdropAlpha});
    backdrop->setName("lycolor");
    addChild(backdrop, 0);
    engine::Sprite* panel = addPanel("single/game_popup_1.png", VisibleRect::center());
    panel->setName("level_information_box");

    engine::Sprite* title = frameSpriteOrBlank(rewardPicture("icon_txt"));
    title->setName("title");
    panel->addChild(title);
    mark(title, "titleTarget");

    KVZButton* close =
        addButton(panel, rewardPicture("btn_close").c_str(), "close_btn", [this] { onClose(); });
    mark(close, "btnClose");

    for (size_t i = 0; i < m_rows.size(); ++i)
        addDayCell(i, m_rows[i].getaward());
    applyLayout();
    // Runs after applyLayout because the highlight copies the position of today's cell.
    updateCheckInUI();
}

// The caption and the check mark share one spot, and updateCheckInUI shows one of them at a time.
// It fetches both by name and uses them unchecked, so the names given here must match those it
// asks for. The index counts from 0, the caption from 1.
void LayerCheckIn::addDayCell(size_t index, const std::string& award)
{
    const std::string picture = getIconWithAward(award);
    KVZButton* cell = frameButton(picture.empty() ? kStandInCell : picture);
    cell->setBounceEnable(false);
    cell->setZoomScale(1.0f);
    const std::string name = "cellPanel_" + std::to_string(index);
    cell->setName(name);
    cell->AddTouchEventListener([this](engine::Node* sender, KVZButton::TouchEventType type)
                                { checkInBtnCallback(sender, type); });
    m_panel->addChild(cell);
    mark(cell, name.c_str());
    m_cells.push_back(cell);

    const engine::Size size = cell->getContentSize();
    const engine::Vec2 captionAt{size.width * 0.5f, size.height * kCaptionHeight};
    engine::Sprite* caption = frameSpriteOrBlank(dayPicture("txt_day%d", static_cast<int>(index) + 1));
    caption->setName("daySprite");
    caption->setPosition(captionAt);
    cell->addChild(caption);
    engine::Sprite* check = frameSpriteOrBlank(rewardPicture("icon_gou"));
    check->setName("checkSprite");
    check->setPosition(captionAt);
    cell->addChild(check);
}

// Can be called again at will, as it sets each cell from scratch. With m_days at 2 and the
// check-in open, days 1 and 2 are ticked, day 3 is enabled and framed, and the rest are disabled.
// With the check-in closed, or all days taken, no cell is enabled.
void LayerCheckIn::updateCheckInUI()
{
    // Hidden first, because after a claim there may be no cell for today and the old frame would
    // stay on the day just taken.
    if (m_highlight)
        m_highlight->setVisible(false);
    for (size_t i = 0; i < m_cells.size(); ++i)
    {
        KVZButton* cell = m_cells[i];
        const int day = static_cast<int>(i) + 1;
        const bool taken = day <= m_days;
        const bool today = !taken && m_open && day == m_days + 1;
        cell->getChildByName("checkSprite")->setVisible(taken);
        cell->getChildByName("daySprite")->setVisible(!taken);
        cell->SetEnable(today);
        if (!today)
            continue;
        const std::string frame = rewardPicture(day == kLastDay ? "icon_kuang2" : "icon_kuang1");
        // Made the first time a day can be taken and reused later. It is a child of the panel, not
        // of the cell, so it can lie above all the cells and be moved between them.
        if (!m_highlight)
        {
            m_highlight = frameSpriteOrBlank(frame);
            m_panel->addChild(m_highlight, kHighlightZOrder);
        }
        else
        {
            m_highlight->setVisible(true);
            m_highlight->setFrame(frame);
        }
        m_highlight->setPosition(cell->getPosition());
    }
}

// The sender is ignored: the save data decides what is claimed, whichever cell was pressed. An
// award left empty means nothing was granted, so the cells are refreshed but no banner appears.
void LayerCheckIn::checkInBtnCallback(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released)
        return;
    std::string award;
    CDataSave::getInstance()->playerCheckIn(award);
    // Read back from the save data rather than counted up here, so the cells show what was really
    // stored.
    readState();
    updateCheckInUI();
    if (!award.empty())
        showCheckInSuccess(award);
}

void LayerCheckIn::showCheckInSuccess(const std::string& award)
{
    raiseTouchGuard(this);
    engine::Sprite* banner = Common::SpriteFactory::GetInstance()->CreateAuto("single/game_beganbox_bg.png");
    // A missing picture gives an empty sprite, so the sequence still runs to its end and lifts the
    // touch guard.
    if (!banner)
        banner = engine::Sprite::create();
    const float width = banner->getContentSize().width;
    // Starts just outside the left edge: a banner 600 wide has its centre 300 to the left of it.
    // It leaves to 0.7 * 600 = 420 past the right edge, which puts it wholly out of view.
    banner->setPosition(VisibleRect::left() - engine::Vec2(width * 0.5f, 0));
    addChild(banner, kBannerZOrder);

    const std::string text = getSuccessIconWithAward(award);
    // An award without a banner text, or a text without a picture, leaves the banner blank but
    // still lets it cross.
    if (!text.empty())
        if (engine::Sprite* words = engine::Sprite::createFromFrame(text))
        {
            words->setPosition({width * 0.5f, banner->getContentSize().height * 0.5f});
            banner->addChild(words);
        }

    // Takes 0.5 + 2.0 + 0.6 = 3.1 s in all, and the touch guard stays up for that long.
    banner->runAction(engine::Sequence::create({
        engine::Eased::create(engine::MoveTo::create(kBannerInSeconds, VisibleRect::center()),
                              engine::Easing::BackOut),
        engine::Delay::create(kBannerStaySeconds),
        engine::Eased::create(
            engine::MoveTo::create(kBannerOutSeconds,
                                   VisibleRect::right() + engine::Vec2(width * kBannerExitWidthFactor, 0)),
            engine::Easing::BackIn),
        engine::Call::create(
            [this, banner]
            {
                liftTouchGuard(this);
                // Comes last, since the banner itself is running this sequence and its removal may
                // free the callback along with it.
                banner->removeFromParent();
            }),
    }));
}

void LayerCheckIn::onClickBtnClose(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type == KVZButton::Released)
        onClose();
}

void LayerCheckIn::intoAnimate()
{
    setVisible(true);
    slideIn(VisibleRect::center());
}
