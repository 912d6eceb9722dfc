// The on-device layout editor: a movable panel with an open/close switch, two mode buttons, ten
// numeric boxes for one selected node and eight alignment squares for several.
#include "DevelopmentKit/UIEdit/UIEdit.h"

#include "Common/Helper/CommonHelper.h"
#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/input/Touch.h"
#include "Engine/render/Label.h"
#include "Engine/scene/Director.h"

#include <algorithm>
#include <cstdio>

int CUIEdit::m_nUIEditMode = CUIEdit::ModeClosed;
// The editor listener now registered with the dispatcher, or null. The destructor compares it with
// m_ownListener to tell whose it is.
engine::TouchListener* CUIEdit::m_listener = nullptr;

namespace
{

constexpr const char* kFont = "font.ttf";
constexpr int kEditorPriority = -999;
constexpr engine::Size kPanelSize{300, 190};
constexpr float kPanelX = 0.5f, kPanelY = 0.7f; // of the visible size
constexpr uint8_t kPanelOpacity = 125;
constexpr uint8_t kBright = 200;
constexpr uint8_t kDim = 60;
constexpr engine::Vec2 kSwitchAt{125, 200};
constexpr float kSwitchSide = 50;
constexpr float kModeSide = 40;
constexpr engine::Vec2 kModeOneAt{100, -40};
constexpr engine::Vec2 kModeTwoAt{150, -40};
constexpr float kSquareSide = 40;
constexpr engine::Vec2 kSquareInset{15, 35};
constexpr engine::Vec2 kRowInset{20, 25};
constexpr engine::Size kBoxSize{100, 40};
constexpr float kBoxFontSize = 22;
constexpr int kOpenTag = 1;
constexpr int kCloseTag = 2;

const engine::Color4B kBlack{0, 0, 0, 255};

// Returns null when the label cannot be created; callers then leave out the text and keep the rest
// of the panel.
engine::Label* makeLabel(const std::string& text, float size, engine::Vec2 anchor, engine::Vec2 at,
                         engine::TextAlign align = engine::TextAlign::Left)
{
    engine::Label* label = engine::Label::createWithTrueType(text, kFont, size, align);
    if (!label)
        return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

engine::ColorLayer* square(float width, float height, uint8_t opacity)
{
    engine::ColorLayer* layer = engine::ColorLayer::create(kBlack, width, height);
    layer->setOpacity(opacity);
    return layer;
}

// Shows a node as selected by halving its opacity: 200 becomes 100.
void halve(engine::Node* node)
{
    node->setOpacity(static_cast<uint8_t>(node->getOpacity() * 0.5f));
}

// Undoes one halve, so 100 goes back to 200. It must run once per selection, since a second run on
// 200 would give 400 & 0xFF = 144.
void restore(engine::Node* node)
{
    node->setOpacity(static_cast<uint8_t>((node->getOpacity() * 2) & 0xFF));
}

// Longer output is cut to the 31 characters that fit beside the terminator.
std::string format(const char* pattern, float value)
{
    char text[32];
    std::snprintf(text, sizeof text, pattern, static_cast<double>(value));
    return text;
}

engine::Size parentSizeOf(const engine::Node* node)
{
    return node && node->getParent() ? node->getParent()->getContentSize() : engine::Size();
}

} // namespace

// The listener's callbacks hold this layer's address, so it must not outlast the layer. onExit
// removes it for a layer that was on screen; this covers one that never entered it, and the
// comparison spares the listener of a newer layer.
CUIEdit::~CUIEdit()
{
    if (m_listener && m_listener == m_ownListener)
        releaseEditorListener();
}

// The widgets are built before the listener because the touch callbacks use them. An earlier
// editor's listener is removed first, so only one editor listens at a time.
bool CUIEdit::init()
{
    if (!Layer::init())
        return false;
    initUI();
    releaseEditorListener();
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [this](engine::Touch* touch) { return onEditorTouchBegan(touch); };
    listener->onMoved = [this](engine::Touch* touch) { onEditorTouchMoved(touch); };
    listener->onEnded = [this](engine::Touch* touch) { onEditorTouchEnded(touch); };
    engine::Director::getInstance()->getEventDispatcher().addListener(listener, kEditorPriority);
    m_listener = m_ownListener = listener;
    return true;
}

// The pointer is cleared after the removal, so a repeated call does nothing.
void CUIEdit::releaseEditorListener()
{
    if (m_listener)
        engine::Director::getInstance()->getEventDispatcher().removeListener(m_listener);
    m_listener = nullptr;
}

// Builds the panel with only the switch showing. The alignment and info layers have the same size
// and place, and the modes show one or the other. Switch, mode buttons and both layers are
// children of the panel, so dragging the panel takes them all along.
void CUIEdit::initUI()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_pEditPanel = engine::Layer::create();
    m_pEditPanel->setContentSize(kPanelSize);
    m_pEditPanel->setPosition(visible.width * kPanelX, visible.height * kPanelY);
    addChild(m_pEditPanel);

    m_pAlignLayer = square(kPanelSize.width, kPanelSize.height, kPanelOpacity);
    m_pAlignLayer->setVisible(false);
    m_pEditPanel->addChild(m_pAlignLayer);
    m_pInfoLayer = square(kPanelSize.width, kPanelSize.height, kPanelOpacity);
    m_pInfoLayer->setVisible(false);
    m_pEditPanel->addChild(m_pInfoLayer);

    m_pSwitch = square(kSwitchSide, kSwitchSide, kDim);
    m_pSwitch->setPosition(kSwitchAt);
    const engine::Vec2 switchCentre{kSwitchSide / 2, kSwitchSide / 2};
    // Both captions sit on the same point; onClickUIEditSwitch finds them by tag and shows one at
    // a time. Either may be missing if its label could not be made.
    if (engine::Label* open = makeLabel("Open", 30, {0.5f, 0.5f}, switchCentre))
        m_pSwitch->addChild(open, 0, kOpenTag);
    if (engine::Label* close = makeLabel("Close", 30, {0.5f, 0.5f}, switchCentre))
    {
        close->setVisible(false);
        m_pSwitch->addChild(close, 0, kCloseTag);
    }
    m_pEditPanel->addChild(m_pSwitch);

    // Each row pairs the address of a member with its caption and place, so the loop can fill the
    // member in.
    const std::pair<engine::ColorLayer**, std::pair<const char*, engine::Vec2>> modes[] = {
        {&m_pModeButton1, {"M1", kModeOneAt}},
        {&m_pModeButton2, {"M2", kModeTwoAt}},
    };
    for (const auto& [slot, look] : modes)
    {
        *slot = square(kModeSide, kModeSide, slot == &m_pModeButton1 ? kBright : kDim);
        (*slot)->setPosition(look.second);
        (*slot)->setVisible(false);
        if (engine::Label* label = makeLabel(look.first, 25, {0.5f, 0.5f}, {kModeSide / 2, kModeSide / 2}))
            (*slot)->addChild(label);
        m_pEditPanel->addChild(*slot);
    }

    // Cells of 75 by 75, four to a row, fill the panel's width of 300. createAlignLayerColor adds
    // the inset, so CH at {75, 75} ends up at {90, 110}.
    const std::pair<engine::ColorLayer**, std::pair<const char*, engine::Vec2>> squares[] = {
        {&m_pAlignCW, {"CW", {0, 75}}},   {&m_pAlignCH, {"CH", {75, 75}}}, {&m_pAlignDW, {"DW", {150, 75}}},
        {&m_pAlignDH, {"DH", {225, 75}}}, {&m_pAlignU, {"U", {0, 0}}},     {&m_pAlignD, {"D", {75, 0}}},
        {&m_pAlignL, {"L", {150, 0}}},    {&m_pAlignR, {"R", {225, 0}}},
    };
    for (const auto& [slot, look] : squares)
        *slot = createAlignLayerColor(look.first, look.second);

    // Two columns 150 apart, with each box 75 to the right of its label. For RH, the row inset of
    // {20, 25} puts the label at {170, 169} and the box at {245, 169}.
    const std::pair<engine::EditBox**, std::pair<const char*, engine::Vec2>> rows[] = {
        {&m_pEditBoxRW, {"RW:", {0, 144}}}, {&m_pEditBoxRH, {"RH:", {150, 144}}},
        {&m_pEditBoxPX, {"PX:", {0, 106}}}, {&m_pEditBoxPY, {"PY:", {150, 106}}},
        {&m_pEditBoxXP, {"XP:", {0, 68}}},  {&m_pEditBoxYP, {"YP:", {150, 68}}},
        {&m_pEditBoxSX, {"SX:", {0, 30}}},  {&m_pEditBoxSY, {"SY:", {150, 30}}},
        {&m_pEditBoxAX, {"AX:", {0, 0}}},   {&m_pEditBoxAY, {"AY:", {150, 0}}},
    };
    constexpr float kBoxColumn = 75;
    for (const auto& [slot, look] : rows)
    {
        createNodeInfoLabel(look.first, look.second);
        *slot = createNodeInfoEditBox({look.second.x + kBoxColumn, look.second.y});
        (*slot)->setDelegate(this);
    }
}

engine::ColorLayer* CUIEdit::createAlignLayerColor(const std::string& name, engine::Vec2 cell)
{
    engine::ColorLayer* layer = square(kSquareSide, kSquareSide, 255);
    layer->setPosition(cell + kSquareInset);
    if (engine::Label* label =
            makeLabel(name, 30, {0.5f, 0.5f}, {kSquareSide / 2, kSquareSide / 2}, engine::TextAlign::Center))
        layer->addChild(label);
    m_pAlignLayer->addChild(layer);
    return layer;
}

void CUIEdit::createNodeInfoLabel(const std::string& text, engine::Vec2 cell)
{
    if (engine::Label* label = makeLabel(text, 20, {0, 0.5f}, cell + kRowInset))
        m_pInfoLayer->addChild(label, 1);
}

engine::EditBox* CUIEdit::createNodeInfoEditBox(engine::Vec2 cell)
{
    // The background colour has alpha 0, so the dark info layer shows through.
    engine::EditBox* box =
        engine::EditBox::create(kBoxSize, engine::Color4B{0, 0, 0, 0}, kFont, kBoxFontSize);
    box->setInputMode(engine::EditBox::InputMode::Numeric);
    box->setFontColor(engine::Color3B::White);
    box->setText("0");
    box->setPosition(cell + kRowInset);
    m_pInfoLayer->addChild(box);
    return box;
}

// Looks for the address in the registry before reading the entry, because a rebuild or deletion
// may have destroyed it. An entry found there counts as live only while it is bound to a node.
bool CUIEdit::isLiveEntry(const SEdtNode* entry)
{
    if (!entry)
        return false;
    for (const auto& group : m_vectorEdtGroups)
        for (const auto& known : group->nodes)
            if (known.get() == entry)
                return entry->node != nullptr;
    return false;
}

// Keeps the order of selection, which the alignment commands rely on when they take the first and
// last nodes as references. Stale entries are left out of the copy but stay in the member list.
std::vector<SEdtNode*> CUIEdit::liveSelection() const
{
    std::vector<SEdtNode*> live;
    for (SEdtNode* entry : m_vectorSelectedEdtNodes)
        if (isLiveEntry(entry))
            live.push_back(entry);
    return live;
}

void CUIEdit::select(SEdtNode* entry)
{
    if (isLiveEntry(entry))
        halve(entry->node);
}

// An entry that is no longer live is skipped, as there is no node left to restore through it.
void CUIEdit::deselect(SEdtNode* entry)
{
    if (isLiveEntry(entry))
        restore(entry->node);
}

void CUIEdit::deselectSingle()
{
    deselect(m_pSelectedEdtNode);
    m_pSelectedEdtNode = nullptr;
}

// The list is emptied together with the restore, so no node is brightened a second time.
void CUIEdit::deselectMultiple()
{
    for (SEdtNode* entry : m_vectorSelectedEdtNodes)
        deselect(entry);
    m_vectorSelectedEdtNodes.clear();
}

void CUIEdit::setAllBoxes(const std::string& text)
{
    for (engine::EditBox* box : {m_pEditBoxPX, m_pEditBoxPY, m_pEditBoxXP, m_pEditBoxYP, m_pEditBoxRW,
                                 m_pEditBoxRH, m_pEditBoxSX, m_pEditBoxSY, m_pEditBoxAX, m_pEditBoxAY})
        box->setText(text);
}

// The PX and PY boxes show the resolved position, not the stored px and py. At x 420 in a parent
// 800 wide, PX reads 420.00 and XP 0.5250. A parent without a side shows 0 instead of being
// divided by.
void CUIEdit::fillPositionBoxes(const SEdtNode& entry)
{
    const engine::Size parent = parentSizeOf(entry.node);
    m_pEditBoxPX->setText(format("%.2f", entry.x));
    m_pEditBoxPY->setText(format("%.2f", entry.y));
    m_pEditBoxXP->setText(format("%.4f", parent.width > 0 ? entry.x / parent.width : 0));
    m_pEditBoxYP->setText(format("%.4f", parent.height > 0 ? entry.y / parent.height : 0));
}

void CUIEdit::fillBoxes(const SEdtNode& entry)
{
    fillPositionBoxes(entry);
    m_pEditBoxRW->setText(format("%.2f", entry.rw));
    m_pEditBoxRH->setText(format("%.2f", entry.rh));
    m_pEditBoxSX->setText(format("%.4f", entry.sx));
    m_pEditBoxSY->setText(format("%.4f", entry.sy));
    m_pEditBoxAX->setText(format("%.4f", entry.ax));
    m_pEditBoxAY->setText(format("%.4f", entry.ay));
}

// Opening collects the marked nodes and starts in single mode; closing drops the selection, hides
// the panels and saves the layout.
void CUIEdit::onClickUIEditSwitch()
{
    engine::Node* open = m_pSwitch->getChildByTag(kOpenTag);
    engine::Node* close = m_pSwitch->getChildByTag(kCloseTag);
    if (m_nUIEditMode == ModeClosed)
    {
        m_pInfoLayer->setVisible(true);
        // The candidates are gathered when the editor opens, so a node marked later can be picked
        // only after closing and opening it again.
        loadCurEdtNodes();
        m_nUIEditMode = ModeSingle;
        m_pModeButton1->setOpacity(kBright);
        m_pModeButton2->setOpacity(kDim);
        m_pModeButton1->setVisible(true);
        m_pModeButton2->setVisible(true);
        if (open)
            open->setVisible(false);
        if (close)
            close->setVisible(true);
        return;
    }
    // Chosen by the mode that is ending, so this has to run before the mode is reset.
    if (m_nUIEditMode == ModeSingle)
        deselectSingle();
    else
        deselectMultiple();
    m_nUIEditMode = ModeClosed;
    m_pInfoLayer->setVisible(false);
    m_pAlignLayer->setVisible(false);
    // Closing goes on even if the save fails; the edits then stay in the registry for the next
    // save.
    saveEditableGroupsDate();
    if (open)
        open->setVisible(true);
    if (close)
        close->setVisible(false);
    m_pSwitch->setOpacity(kDim);
    m_pModeButton1->setVisible(false);
    m_pModeButton2->setVisible(false);
}

void CUIEdit::loadCurEdtNodes()
{
    m_listCurEdtNodes.clear();
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        searchEdtNodes(scene);
}

// Walks the tree parent first and puts each find at the front, so children and later siblings come
// before earlier nodes. getTouchedEdtNode takes the first hit and so favours the deeper or later
// node where boxes overlap.
void CUIEdit::searchEdtNodes(engine::Node* node)
{
    const intptr_t mark = node->getUserData();
    if (mark == kCellItemMark || mark == kPlainMark)
        m_listCurEdtNodes.insert(m_listCurEdtNodes.begin(), engine::Ref<engine::Node>(node));
    // A marked node that is hidden is listed itself, but nothing below it is searched.
    if (node->getChildrenCount() == 0 || !node->isVisible())
        return;
    const auto children = node->getChildren();
    for (const auto& child : children)
        searchEdtNodes(child.get());
}

// Returns the entry of the first listed node whose box holds the touch, or null. A node that is
// hit but has no entry does not end the search.
SEdtNode* CUIEdit::getTouchedEdtNode(engine::Touch* touch)
{
    for (const auto& candidate : m_listCurEdtNodes)
    {
        engine::Node* node = candidate.get();
        // A candidate that left the screen is passed over.
        if (!node->getParent() || !node->isVisible())
            continue;
        const engine::Vec2 local = node->getParent()->convertToNodeSpace(touch->getLocation());
        if (!node->getBoundingBox().contains(local))
            continue;
        for (const auto& group : m_vectorEdtGroups)
            for (const auto& entry : group->nodes)
            {
                // applyMarks leaves cell item entries unbound, so the item is matched by name and
                // bound here. Items sharing a name share one entry, which then follows the item
                // touched last.
                if (node->getUserData() == kCellItemMark && entry->name == node->getName())
                {
                    entry->node = node;
                    return entry.get();
                }
                // A plain node keeps its binding from applyMarks, so the pointer is enough to
                // identify it.
                if (entry->node == node)
                    return entry.get();
            }
    }
    return nullptr;
}

// Tests the switch and the mode buttons first, in panel space, then acts by mode. Returning true
// claims the touch for the editor; false leaves it to others, as when the editor is closed and no
// button is hit.
bool CUIEdit::onEditorTouchBegan(engine::Touch* touch)
{
    const engine::Vec2 p = m_pEditPanel->convertToNodeSpace(touch->getLocation());
    if (m_pSwitch->getBoundingBox().contains(p))
    {
        m_pSwitch->setOpacity(kBright);
        // The switch acts on release, as only then is it known whether the touch was a tap or
        // dragged the panel.
        m_bSwitchTouched = true;
        return true;
    }
    if (m_pModeButton1->getBoundingBox().contains(p))
    {
        m_pModeButton1->setOpacity(kBright);
        m_pModeButton2->setOpacity(kDim);
        m_nUIEditMode = ModeSingle;
        setAllBoxes("0");
        m_pInfoLayer->setVisible(true);
        m_pAlignLayer->setVisible(false);
        // Single mode does not use the list, so its nodes get their opacity back on the change.
        deselectMultiple();
        return true;
    }
    if (m_pModeButton2->getBoundingBox().contains(p))
    {
        m_pModeButton1->setOpacity(kDim);
        m_pModeButton2->setOpacity(kBright);
        m_pInfoLayer->setVisible(false);
        m_nUIEditMode = ModeMultiple;
        deselectSingle();
        m_pAlignLayer->setVisible(true);
        return true;
    }
    if (m_nUIEditMode == ModeSingle)
    {
        if (m_pInfoLayer->getBoundingBox().contains(p))
            return false; // the boxes take it
        // The old node is restored before the hit test, so touching it again selects it afresh
        // instead of halving it twice. A touch on empty space only deselects and leaves the last
        // numbers in the boxes.
        deselectSingle();
        m_pSelectedEdtNode = getTouchedEdtNode(touch);
        if (m_pSelectedEdtNode)
        {
            fillBoxes(*m_pSelectedEdtNode);
            select(m_pSelectedEdtNode);
        }
        return true;
    }
    if (m_nUIEditMode == ModeMultiple)
    {
        // The squares are children of the alignment layer, so their boxes are compared in its
        // space and not in the panel's.
        const engine::Vec2 q = m_pAlignLayer->convertToNodeSpace(touch->getLocation());
        using Command = std::function<void()>;
        // CW and DW work along x, CH and DH along y. The first square hit runs its command and
        // ends the touch's work, so no node behind it is selected.
        const std::pair<engine::ColorLayer*, Command> commands[] = {
            {m_pAlignCH, [this] { alignCentreVertically(); }},
            {m_pAlignCW, [this] { alignCentreHorizontally(); }},
            {m_pAlignDH, [this] { distributeVertically(); }},
            {m_pAlignDW, [this] { distributeHorizontally(); }},
            {m_pAlignU, [this] { alignEdges(Edge::Top); }},
            {m_pAlignD, [this] { alignEdges(Edge::Bottom); }},
            {m_pAlignL, [this] { alignEdges(Edge::Left); }},
            {m_pAlignR, [this] { alignEdges(Edge::Right); }},
        };
        for (const auto& [squareLayer, command] : commands)
            if (squareLayer->getBoundingBox().contains(q))
            {
                command();
                return true;
            }
        SEdtNode* entry = getTouchedEdtNode(touch);
        if (!entry)
            return true;
        if (std::find(m_vectorSelectedEdtNodes.begin(), m_vectorSelectedEdtNodes.end(), entry) !=
            m_vectorSelectedEdtNodes.end())
        {
            // An entry already selected is only remembered. onEditorTouchEnded takes it out if the
            // touch did not move; otherwise the whole selection was dragged and stays.
            m_pSelectedEdtNode = entry;
            return true;
        }
        m_vectorSelectedEdtNodes.push_back(entry);
        select(entry);
        return true;
    }
    return false;
}

void CUIEdit::onEditorTouchMoved(engine::Touch* touch)
{
    m_bTouchMoved = true;
    const engine::Vec2 delta = touch->getDelta();
    if (m_bSwitchTouched)
    {
        m_pEditPanel->setPosition(m_pEditPanel->getPosition() + delta);
        m_bPanelMoved = true;
        return;
    }
    if (m_nUIEditMode == ModeSingle && isLiveEntry(m_pSelectedEdtNode))
    {
        engine::Node* node = m_pSelectedEdtNode->node;
        node->setPosition(node->getPosition() + delta);
        // The entry follows the node, because saving derives the stored offsets from x and y; a
        // move of the node alone would be lost.
        m_pSelectedEdtNode->x = node->getPositionX();
        m_pSelectedEdtNode->y = node->getPositionY();
        fillPositionBoxes(*m_pSelectedEdtNode);
        return;
    }
    if (m_nUIEditMode == ModeMultiple)
        for (SEdtNode* entry : liveSelection())
        {
            entry->node->setPosition(entry->node->getPosition() + delta);
            entry->x = entry->node->getPositionX();
            entry->y = entry->node->getPositionY();
        }
}

// A press on the switch that moved the panel counts as a drag and does not toggle the editor; one
// without movement does.
void CUIEdit::onEditorTouchEnded(engine::Touch*)
{
    if (m_bPanelMoved)
    {
        // While the editor is open the switch stays bright, so it is dimmed only in closed mode.
        if (m_nUIEditMode == ModeClosed)
            m_pSwitch->setOpacity(kDim);
    }
    else if (m_bSwitchTouched)
    {
        onClickUIEditSwitch();
    }
    // Tested after the switch was handled, so a tap that has just closed the editor skips this.
    if (m_nUIEditMode == ModeMultiple)
    {
        // In this mode m_pSelectedEdtNode is the previously selected entry under the touch. For a
        // newly added one it is still null, so the tap that selects a node does not remove it
        // again.
        if (!m_bTouchMoved && m_pSelectedEdtNode)
        {
            auto found = std::find(m_vectorSelectedEdtNodes.begin(), m_vectorSelectedEdtNodes.end(),
                                   m_pSelectedEdtNode);
            if (found != m_vectorSelectedEdtNodes.end())
            {
                deselect(*found);
                m_vectorSelectedEdtNodes.erase(found);
            }
        }
        m_pSelectedEdtNode = nullptr;
    }
    m_bSwitchTouched = m_bPanelMoved = m_bTouchMoved = false;
}

// Applies the pair of values to which the edited box belongs. Both boxes of the pair are read, so
// the untouched axis comes back from its displayed, rounded text. Without a live selected entry
// nothing happens.
void CUIEdit::editBoxReturn(engine::EditBox* box)
{
    if (!isLiveEntry(m_pSelectedEdtNode))
        return;
    SEdtNode& entry = *m_pSelectedEdtNode;
    engine::Node* node = entry.node;
    const engine::Size parent = parentSizeOf(node);
    auto value = [](const engine::EditBox* b) { return Common::CommonHelper::String2Float(b->getText()); };
    if (box == m_pEditBoxPX || box == m_pEditBoxPY)
    {
        entry.x = value(m_pEditBoxPX);
        entry.y = value(m_pEditBoxPY);
        node->setPosition(entry.x, entry.y);
        m_pEditBoxXP->setText(format("%.4f", parent.width > 0 ? entry.x / parent.width : 0));
        m_pEditBoxYP->setText(format("%.4f", parent.height > 0 ? entry.y / parent.height : 0));
    }
    else if (box == m_pEditBoxXP || box == m_pEditBoxYP)
    {
        // In a parent 800 wide, 0.25 in the XP box gives x 200, and PX is refreshed to 200.00.
        entry.x = parent.width * value(m_pEditBoxXP);
        entry.y = parent.height * value(m_pEditBoxYP);
        node->setPosition(entry.x, entry.y);
        m_pEditBoxPX->setText(format("%.2f", entry.x));
        m_pEditBoxPY->setText(format("%.2f", entry.y));
    }
    else if (box == m_pEditBoxSX || box == m_pEditBoxSY)
    {
        entry.sx = value(m_pEditBoxSX);
        entry.sy = value(m_pEditBoxSY);
        node->setScaleX(entry.sx);
        node->setScaleY(entry.sy);
        // As in applyMarks, a button also has to be given the scale to which its press effect
        // returns.
        if (auto* button = dynamic_cast<KVZButton*>(node))
            button->setScale(entry.sx);
    }
    else if (box == m_pEditBoxAX || box == m_pEditBoxAY)
    {
        entry.ax = value(m_pEditBoxAX);
        entry.ay = value(m_pEditBoxAY);
        node->setAnchorPoint({entry.ax, entry.ay});
    }
    else if (box == m_pEditBoxRW || box == m_pEditBoxRH)
    {
        // The node stays where it is; only the form in which its place is stored changes. With x
        // 420 in a parent 800 wide, a save stores px as 20 for rw 0.5, as 420 for rw 0 and as
        // 0.525 for rw 100.
        entry.rw = value(m_pEditBoxRW);
        entry.rh = value(m_pEditBoxRH);
    }
}
