// Data-driven placement of screen nodes. A screen marks the nodes whose placement comes from the
// layout file, in a fixed order, and applies the group named after it: entries bind to the marks
// by position (not by name) and set each node's position, anchor and scale. The instance side of
// this class is the on-device editor layer, which edits the same records and writes them back.
#pragma once

#include "Engine/base/Object.h"
#include "Engine/scene/Scene.h"
#include "Engine/widget/EditBox.h"

#include <memory>
#include <string>
#include <vector>

struct SEdtNode
{
    std::string name;
    float px = 0, py = 0;
    float rw = 0, rh = 0;
    float sx = 1, sy = 1;
    float ax = 0.5f, ay = 0.5f;
    // Resolved position in the parent's space; not stored in the file.
    float x = 0, y = 0;
    engine::Node* node = nullptr; // bound while its screen is on; not owned
};

struct SEdtGoup
{
    std::string name;
    std::vector<std::unique_ptr<SEdtNode>> nodes;
    engine::Node* root = nullptr; // not owned
};

struct SMarkedNode
{
    std::string name;
    engine::Ref<engine::Node> node; // kept until the apply, so a mark never dangles
    bool pinned = false;
};

namespace engine
{
class ColorLayer;
class Touch;
class TouchListener;
} // namespace engine

class CUIEdit : public engine::Layer, public engine::EditBoxDelegate
{
public:
    static constexpr intptr_t kPlainMark = 12321;
    static constexpr intptr_t kCellItemMark = 12421;
    static constexpr int kEditorZOrder = 9999;

    static CUIEdit* create() { return engine::create<CUIEdit>(); }
    ~CUIEdit() override;
    bool init() override;
    void onExit() override;

    static void loadEditableGroupsDate();
    static void markEditableNode(engine::Node* node, const std::string& name, bool pinned = false);
    static void markEdtCellItemNode(engine::Node* node, const std::string& name, bool pinned = false);
    static void updateEditableUI(const std::string& name, engine::Node* root);
    static void updateEdtCellItemUI(const std::string& name, engine::Node* root);
    static void convertSPointToUPoint(SEdtNode* entry);
    static void convertUPointToSPoint(SEdtNode* entry);
    static int getEditableGroupByName(const std::string& name);
    static int getEditableGroupByNode(const engine::Node* root);
    static SEdtNode* getEditableNodeByName(const std::vector<std::unique_ptr<SEdtNode>>& entries,
                                           const std::string& name);
    static void deleteEditableGroupByName(const std::string& name);
    static void removeEdtGroup(engine::Node* root);
    static bool saveEditableGroupsDate();
    static void enableUIEdit(bool on) { m_bUseUIEdit = on; }
    static bool IsEnableUIEdit() { return m_bUseUIEdit; }
    static void setUIConfigOutputPath(const std::string& path) { m_strUIConfigOutputPath = path; }

    static std::vector<std::unique_ptr<SEdtGoup>> m_vectorEdtGroups;
    static std::vector<std::unique_ptr<SMarkedNode>> m_listMakedNodes;
    static std::vector<std::unique_ptr<SMarkedNode>> m_listMakedCellItemNodes;
    static bool m_bUseUIEdit;
    static bool m_bExsit;
    static std::string m_strUIConfigOutputPath;
    static bool m_bLayoutLoaded; // a layout file with groups has been read

    // The editor layer (its panels, touches and boxes).
    enum Mode : int
    {
        ModeClosed = 0,
        ModeSingle = 1,
        ModeMultiple = 2,
    };
    static int m_nUIEditMode;
    static engine::TouchListener* m_listener; // kept by the dispatcher

    void initUI();
    engine::ColorLayer* createAlignLayerColor(const std::string& name, engine::Vec2 cell);
    void createNodeInfoLabel(const std::string& text, engine::Vec2 cell);
    engine::EditBox* createNodeInfoEditBox(engine::Vec2 cell);
    void onClickUIEditSwitch();
    void loadCurEdtNodes();
    void searchEdtNodes(engine::Node* node);
    SEdtNode* getTouchedEdtNode(engine::Touch* touch);
    bool onEditorTouchBegan(engine::Touch* touch);
    void onEditorTouchMoved(engine::Touch* touch);
    void onEditorTouchEnded(engine::Touch* touch);
    void editBoxReturn(engine::EditBox* box) override;

    // The alignment commands on the multiple selection.
    void alignCentreVertically();
    void alignCentreHorizontally();
    void distributeVertically();
    void distributeHorizontally();
    enum class Edge
    {
        Top,
        Bottom,
        Left,
        Right,
    };
    void alignEdges(Edge edge);

    engine::ColorLayer* m_pSwitch = nullptr; // widgets are children of the panel
    engine::ColorLayer* m_pModeButton1 = nullptr;
    engine::ColorLayer* m_pModeButton2 = nullptr;
    engine::ColorLayer* m_pInfoLayer = nullptr;
    engine::ColorLayer* m_pAlignLayer = nullptr;
    engine::ColorLayer* m_pAlignCH = nullptr;
    engine::ColorLayer* m_pAlignCW = nullptr;
    engine::ColorLayer* m_pAlignDH = nullptr;
    engine::ColorLayer* m_pAlignDW = nullptr;
    engine::ColorLayer* m_pAlignU = nullptr;
    engine::ColorLayer* m_pAlignD = nullptr;
    engine::ColorLayer* m_pAlignL = nullptr;
    engine::ColorLayer* m_pAlignR = nullptr;
    engine::Layer* m_pEditPanel = nullptr;
    engine::EditBox* m_pEditBoxPX = nullptr;
    engine::EditBox* m_pEditBoxPY = nullptr;
    engine::EditBox* m_pEditBoxXP = nullptr;
    engine::EditBox* m_pEditBoxYP = nullptr;
    engine::EditBox* m_pEditBoxRW = nullptr;
    engine::EditBox* m_pEditBoxRH = nullptr;
    engine::EditBox* m_pEditBoxSX = nullptr;
    engine::EditBox* m_pEditBoxSY = nullptr;
    engine::EditBox* m_pEditBoxAX = nullptr;
    engine::EditBox* m_pEditBoxAY = nullptr;
    bool m_bSwitchTouched = false;
    bool m_bPanelMoved = false;
    bool m_bTouchMoved = false;
    SEdtNode* m_pSelectedEdtNode = nullptr; // not owned; checked against the registry before use
    std::vector<SEdtNode*> m_vectorSelectedEdtNodes;
    // Kept while listed, so that a candidate never dangles.
    std::vector<engine::Ref<engine::Node>> m_listCurEdtNodes;

private:
    // An entry still in the registry and bound to a node.
    static bool isLiveEntry(const SEdtNode* entry);
    static void releaseEditorListener();
    // This layer's own listener, so that a layer that never entered the screen takes it along.
    engine::TouchListener* m_ownListener = nullptr;
    std::vector<SEdtNode*> liveSelection() const;
    void select(SEdtNode* entry);
    void deselect(SEdtNode* entry);
    void deselectSingle();
    void deselectMultiple();
    void fillBoxes(const SEdtNode& entry);
    void fillPositionBoxes(const SEdtNode& entry);
    void setAllBoxes(const std::string& text);
    static void applyMarks(const std::string& name, engine::Node* root,
                           std::vector<std::unique_ptr<SMarkedNode>>& marks, bool plain);
    static void rebuildGroupIfNeeded(const std::string& name, engine::Node* root,
                                     const std::vector<std::unique_ptr<SMarkedNode>>& marks);
};
