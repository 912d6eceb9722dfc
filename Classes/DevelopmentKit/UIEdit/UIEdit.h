// Data-driven placement of screen nodes. A screen marks the nodes whose placement comes from the
// layout file, in a fixed order, and applies the group named after it: entries bind to the marks
// by position (not by name) and set each node's position, anchor and scale. The instance side of
// this class is the on-device editor layer, which edits the same records and writes them back.
#pragma once

#include "Engine/base/Object.h"
#include "Engine/scene/Scene.h"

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

class CUIEdit : public engine::Layer
{
public:
    static constexpr intptr_t kPlainMark = 12321;
    static constexpr intptr_t kCellItemMark = 12421;
    static constexpr int kEditorZOrder = 9999;

    static CUIEdit* create() { return engine::create<CUIEdit>(); }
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
    // Forgets every group, mark and flag (tests, and a fresh start of the registry).
    static void resetForTests();

    static std::vector<std::unique_ptr<SEdtGoup>> m_vectorEdtGroups;
    static std::vector<std::unique_ptr<SMarkedNode>> m_listMakedNodes;
    static std::vector<std::unique_ptr<SMarkedNode>> m_listMakedCellItemNodes;
    static bool m_bUseUIEdit;
    static bool m_bExsit;
    static std::string m_strUIConfigOutputPath;

private:
    static bool m_bLayoutLoaded;
    static void applyMarks(const std::string& name, engine::Node* root,
                           std::vector<std::unique_ptr<SMarkedNode>>& marks, bool plain);
    static void rebuildGroupIfNeeded(const std::string& name, engine::Node* root,
                                     const std::vector<std::unique_ptr<SMarkedNode>>& marks);
};
