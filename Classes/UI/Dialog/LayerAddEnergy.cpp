/*
 * Builds the shop's rows in a popup and keeps the video row's button and countdown in step with
 * the save data. initUI makes the list through addList and addRow; a timer then runs
 * updateVideoRemain and updateBuyStateWithEnergy once a second, and both work on m_videoLabel and
 * Energy_VideoRemain. A press reaches onClickAddEnergyButton, which tells the rows apart by the
 * button's tag. Results come back as plain texts in handleMsgCallback, which listens only between
 * onEnter and onExit and grants the energy for a watched video. The close button and the permanent
 * energy purchase both end in onClose, which acts once.
 */
#include "UI/Dialog/LayerAddEnergy.h"

#include "ButtonRelease.h"
#include "UI/Map/FrameSprite.h"

#include "UI/Dialog/PopupLayerManager.h"
#include "UI/Map/UIWaitingLayer.h"

#include "Common/Helper/Time.h"
#include "DevelopmentKit/Widget/KVZLabel.h"
#include "Engine/render/Label.h"
#include "Engine/widget/ScrollView.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr float kMoveSeconds = 0.3f;
constexpr uint8_t kBackdropAlpha = 150;
constexpr float kPanelScale = 0.9f;
constexpr float kUpdateSeconds = 1.0f;
// The video row's id doubles as its button tag. It must stay different from the ids of the store
// rows, because the click handler and the button update both branch on it.
constexpr int kVideoRow = 10;
constexpr int kIapType = 1;
// Top to bottom order of the list. An id added here also needs an entry in kRowLooks, or its row
// gets no text picture.
constexpr int kRowIds[] = {kVideoRow, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr int kCloseZOrder = 1;
constexpr int kPriceShrinkCount = 999;
constexpr float kLabelScale = 0.5f;
// Works out at 0.5 * 0.6 = 0.3 of the font's own size.
constexpr float kVideoLabelScale = kLabelScale * 0.6f;
const char* const kObserverName = "ObserverAddEnergy";
const char* const kUpdateKey = "addEnergyUpdate";
const char* const kVideoEvent = "VideoEnergy";

// List geometry, in fractions of the panel picture.
constexpr float kMargin = 0.01f;
// With a panel 1000 high, the margin and the gap are 10 each, so ten rows take 2 * 10 + 9 * 10 =
// 110 on top of their own heights.
constexpr float kGap = 0.01f;
constexpr float kListWidth = 0.83f;
constexpr float kListHeight = 0.75f;
constexpr float kListLeft = 0.11f;
constexpr float kListBottom = 0.05f;

struct RowLook
{
    int id;
    const char* icon;
    const char* text;
};

// Searched by id, so the order of the entries doesn't matter. Several rows share an icon, while
// each has its own text picture.
constexpr RowLook kRowLooks[] = {
    {10, "game_energyshop_icon1.png", "game_energyshop_txt_free1energy.png"},
    {1, "game_energyshop_icon1.png", "game_energyshop_txt_1.png"},
    {2, "game_energyshop_icon1.png", "game_energyshop_txt_2.png"},
    {3, "game_energyshop_icon2.png", "game_energyshop_txt_3.png"},
    {4, "game_energyshop_icon2.png", "game_energyshop_txt_4.png"},
    {5, "game_energyshop_icon2.png", "game_energyshop_txt_5.png"},
    {6, "game_energyshop_icon2.png", "game_energyshop_txt_6.png"},
    {7, "game_energyshop_icon3.png", "game_energyshop_txt_7.png"},
    {8, "game_energyshop_icon4.png", "game_energyshop_txt_8.png"},
    {9, "game_energyshop_icon5.png", "game_energyshop_txt_9.png"},
};

const char* const kVideoButton = "game_goldshop_button_play.png";
const char* const kVideoButtonOff = "game_goldshop_button_play_pr.png";
const char* const kBuyButton = "game_goldshop_button_by.png";
const char* const kRowBackground = "game_goldshop_board_bg.png";

// Purchase results end the waiting layer of a running store request.
const char* const kStoreResults[] = {"purchaseSuccess", "purchaseFailure", "purchaseCanceled",
                                     "productRequestFailure"};

// Two decimals in every case: 0.5 gives "$0.50". snprintf cuts a longer text to the buffer instead
// of writing past it.
std::string priceText(float price)
{
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", price);
    return text;
}

std::string cooldownText()
{
    return Common::Time::NormalizeTimeString(Energy_VideoRemain, "M");
}
} // namespace

// Takes the first entry with this id and returns. addRow relies on the strings staying untouched
// otherwise: it passes in empty ones and adds no text sprite if the text is still empty.
void CLayerAddEnergy::getIconAndTextFileName(int id, std::string& icon, std::string& text)
{
    for (const RowLook& look : kRowLooks)
        if (look.id == id)
        {
            icon = look.icon;
            text = look.text;
            return;
        }
}

bool CLayerAddEnergy::init()
{
    if (!initDialog({"AddEnergyLayer", "CLayerAddEnergy", kMoveSeconds, kMoveSeconds}))
        return false;
    // Starts only once the dialog has been set up. The order within a tick matters:
    // updateVideoRemain asks the save data about the cool-down first, then
    // updateBuyStateWithEnergy has the last word on the label and the button.
    schedule(
        [this](float)
        {
            updateVideoRemain();
            updateBuyStateWithEnergy();
        },
        kUpdateSeconds, kUpdateKey);
    return true;
}

CLayerAddEnergy::~CLayerAddEnergy() = default;

void CLayerAddEnergy::initUI()
{
    addDimBackdrop(kBackdropAlpha);
    engine::Sprite* panel = addPanel("single/game_goldshop_box.png", VisibleRect::center());
    panel->setScale(kPanelScale);

    engine::Sprite* title = frameSpriteOrBlank("game_energyshop_icon_txt.png");
    panel->addChild(title);
    mark(title, "titleSprite");
    KVZButton* close = addButton(
        panel, "game_energyshop_btn_close.png", "closeButton", [this] { onClose(); }, kCloseZOrder);
    mark(close, "closeButton");
    engine::Sprite* topLine = frameSpriteOrBlank("game_goldshop_zhedangtiao.png");
    panel->addChild(topLine);
    mark(topLine, "topLine");
    engine::Sprite* bottomLine = frameSpriteOrBlank("game_goldshop_zhedangtiao.png");
    panel->addChild(bottomLine);
    mark(bottomLine, "bottomLine");

    // The list has to exist before the guard below, which copies its size and position.
    addList();
    applyLayout();

    // Rows scrolled out of the list's window stay under this guard and cannot be pressed.
    auto* guard = SwallowTouchLayer::create(engine::Color4B{255, 255, 255, 0});
    guard->setContentSize(m_list->getViewSize());
    guard->setPosition(m_list->getPosition());
    panel->addChild(guard);
    // Sets the video button at once, so that it doesn't show the wrong state until the first timer
    // tick.
    updateBuyStateWithEnergy();
}

// Adds up the row heights first, since the container's height must be known before rows can be
// placed downwards from its top. With margin and gap 10 and ten rows of 100, total is 1110: the
// first row's centre lies at 1050, the next at 940 and the last at 60, which leaves the margin of
// 10 below it.
void CLayerAddEnergy::addList()
{
    const engine::Size panel = m_panel->getContentSize();
    const float margin = kMargin * panel.height;
    const float gap = kGap * panel.height;
    auto* container = engine::Node::create();
    std::vector<engine::Node*> rows;
    float total = 2 * margin + gap * (std::size(kRowIds) - 1);
    for (int id : kRowIds)
    {
        rows.push_back(addRow(container, id));
        total += rows.back()->getContentSize().height;
    }

    const engine::Size view{kListWidth * panel.width, kListHeight * panel.height};
    container->setContentSize({view.width, total});
    float y = total - margin;
    for (engine::Node* row : rows)
    {
        const float half = row->getContentSize().height * 0.5f;
        // Rows are placed by their centres, so half a height is taken off before placing and the
        // other half, with the gap, after it.
        y -= half;
        row->setPosition({view.width * 0.5f, y});
        y -= gap + half;
    }

    m_list = engine::ScrollView::create(view, container);
    m_list->setDirection(engine::ScrollDirection::Vertical);
    m_list->setBounceable(true);
    m_list->setPosition({kListLeft * panel.width, kListBottom * panel.height});
    m_list->updateInset();
    // The first row has the highest y, so the list opens at its minimum offset to show that end
    // and not the last rows.
    m_list->setContentOffset(m_list->minContainerOffset());
    m_panel->addChild(m_list);
}

// Returns the row unplaced; addList reads its height and positions it. The parts inside sit at
// fractions of the row's background picture, so they follow its size.
engine::Node* CLayerAddEnergy::addRow(engine::Node* container, int id)
{
    engine::Sprite* row = frameSpriteOrBlank(kRowBackground);
    const engine::Size size = row->getContentSize();
    container->addChild(row);

    std::string icon, text;
    getIconAndTextFileName(id, icon, text);
    engine::Sprite* iconSprite = frameSpriteOrBlank(icon);
    iconSprite->setPosition({0.15f * size.width, 0.52f * size.height});
    row->addChild(iconSprite);
    if (!text.empty())
    {
        engine::Sprite* textSprite = frameSpriteOrBlank(text);
        row->addChild(textSprite);
        textSprite->setNormalizedPosition({0.47f, 0.5f});
    }

    KVZButton* button = frameButton(id == kVideoRow ? kVideoButton : kBuyButton);
    button->setPosition({0.83f * size.width, 0.5f * size.height});
    // One listener serves all the rows, and this tag is how it finds out which one was pressed.
    button->setTag(id);
    button->AddTouchEventListener([this](engine::Node* sender, KVZButton::TouchEventType type)
                                  { onClickAddEnergyButton(sender, type); });
    row->addChild(button);
    m_rowButtons.push_back(button);
    const engine::Size buttonSize = button->getContentSize();

    if (id != kVideoRow)
    {
        // A row without its store item shows no price.
        if (IapConfigData* item = CDataGame::getInstance()->getFixedTypeIDIapData(kIapType, id))
        {
            KVZLabel* price = KVZLabel::create("game_goldshop_button_by_txt_", kPriceShrinkCount);
            price->setAnchorPoint({0.5f, 0.5f});
            price->setPosition({buttonSize.width * 0.5f, buttonSize.height * 0.5f});
            price->setString(priceText(item->getprice()));
            button->addChild(price);
        }
        return row;
    }
    m_videoLabel =
        engine::Label::createWithBitmapFont("pinwhorl_whitered_outline.fnt", "", engine::TextAlign::Center);
    // If the bitmap font can't be loaded, an empty label takes its place, because the lines below
    // use the pointer unchecked.
    if (!m_videoLabel)
        m_videoLabel = engine::Label::createWithTrueType("", "", 1);
    m_videoLabel->setPosition({buttonSize.width * 0.5f, buttonSize.height * 0.6f});
    m_videoLabel->setScale(kVideoLabelScale);
    button->addChild(m_videoLabel);
    CDataSave::getInstance()->checkVideoGetEnergy();
    return row;
}

// Only refreshes or hides a label that is showing. Once hidden, it comes back through
// updateBuyStateWithEnergy alone.
void CLayerAddEnergy::updateVideoRemain()
{
    const bool cooling = CDataSave::getInstance()->checkVideoGetEnergy();
    if (!m_videoLabel || !m_videoLabel->isVisible())
        return;
    if (cooling)
        m_videoLabel->setString(cooldownText());
    else
        m_videoLabel->setVisible(false);
}

void CLayerAddEnergy::updateBuyStateWithEnergy()
{
    for (KVZButton* button : m_rowButtons)
    {
        if (button->getTag() != kVideoRow)
            continue;
        // Needs both a video to play and a finished cool-down. With 90 remaining the button is off
        // and the label shows the time; at 0 with a video the button is on and the label hidden;
        // at 0 without a video the button is off and the label is left as it was.
        const bool usable = ADCall::canPlayVideo() != 0 && Energy_VideoRemain < 1;
        button->changeNormalButtonFrame(usable ? kVideoButton : kVideoButtonOff);
        button->SetEnable(usable);
        if (!m_videoLabel)
            continue;
        if (usable)
            m_videoLabel->setVisible(false);
        else if (Energy_VideoRemain > 0)
        {
            m_videoLabel->setVisible(true);
            m_videoLabel->setString(cooldownText());
        }
    }
}

void CLayerAddEnergy::onClickAddEnergyButton(engine::Node* sender, KVZButton::TouchEventType type)
{
    if (type != KVZButton::Released || !sender)
        return;
    const int id = sender->getTag();
    if (id == kVideoRow)
    {
        // The energy isn't granted here but on the "playVideoSuccess" message, so a video that is
        // broken off earns nothing.
        ADCall::playVideo();
        return;
    }
    // Without its store item a row has nothing to report and nothing to buy.
    IapConfigData* item = CDataGame::getInstance()->getFixedTypeIDIapData(kIapType, id);
    if (!item)
        return;
    QJStatistics::IapStart(item->getidentifier(), item->getprice(),
                           Common::UpdateCtrl::getInstance()->getLastVersionCode());
    ADCall::setResumeAdOffNextTime();
}

void CLayerAddEnergy::onClickBtnClose(engine::Node* /*sender*/, KVZButton::TouchEventType type)
{
    if (type == KVZButton::Released)
        onClose();
}

void CLayerAddEnergy::onClose()
{
    if (m_closing)
        return;
    // Set before the animation starts, so that a second request while the dialog moves out can't
    // queue another removal and pop another layer.
    m_closing = true;
    outAnimate(engine::Call::create(
        [this]
        {
            // Removal from the parent may drop the last reference. The extra one keeps this object
            // alive until the manager has popped it, and nothing may touch the object after
            // release().
            retain();
            removeFromParent();
            PopupLayerManager::getInstance()->pop();
            release();
        }));
}

// Handles the message by its text alone and ignores kind and name. The data must point to a
// null-terminated string; a null pointer is skipped, and so is a text that matches none of the
// cases.
void CLayerAddEnergy::handleMsgCallback(Common::MsgType /*kind*/, const std::string& /*name*/, void* data)
{
    if (!data)
        return;
    const char* text = static_cast<const char*>(data);
    for (const char* result : kStoreResults)
        if (std::strcmp(text, result) == 0)
        {
            UIWaitingLayer::dismiss();
            return;
        }
    if (std::strcmp(text, "purchasePermanentEnergy") == 0)
        onClose();
    else if (std::strcmp(text, "playVideoSuccess") == 0)
    {
        auto* save = CDataSave::getInstance();
        // The video is recorded before its one energy is added. The row's look isn't touched here;
        // the timer brings it up to date.
        save->recordVideoGetEnergy();
        save->addPlayerEnergy(1, false);
        QJStatistics::CommonEvent(kVideoEvent, 1);
    }
}

void CLayerAddEnergy::onEnter()
{
    DialogFrame::onEnter();
    // The callback captures this, so the observer must not outlive the dialog's time on stage.
    // onExit drops it, and a later onEnter makes a new one.
    m_observer = std::make_unique<Common::Observer>(kObserverName,
                                                    [this](Common::MsgType kind, std::string name, void* data)
                                                    { handleMsgCallback(kind, name, data); });
}

void CLayerAddEnergy::onExit()
{
    m_observer.reset();
    DialogFrame::onExit();
}
