/*
 * Reads placement groups from a JSON file, applies them to marked nodes and turns moved nodes back
 * into stored values for saving. Marks queue up in a static list until an update call hands that
 * list to applyMarks, which binds, places and then empties it, so a screen has to mark and apply
 * before the next one marks. While editing is enabled, plain bindings outlive the apply, and the
 * watcher under the root, or a save, converts resolved positions back into stored offsets. Groups,
 * marks and editor flags are static and shared by all screens.
 */
#include "DevelopmentKit/UIEdit/UIEdit.h"

#include "Common/Log/Logger.h"
#include "DevelopmentKit/Widget/KVZButton.h"
#include "Engine/action/Actions.h"
#include "Engine/base/Log.h"
#include "Engine/io/FileUtils.h"
#include "Engine/scene/Director.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

std::vector<std::unique_ptr<SEdtGoup>> CUIEdit::m_vectorEdtGroups;
std::vector<std::unique_ptr<SMarkedNode>> CUIEdit::m_listMakedNodes;
std::vector<std::unique_ptr<SMarkedNode>> CUIEdit::m_listMakedCellItemNodes;
bool CUIEdit::m_bUseUIEdit = false;
// True from the moment an editor layer is scheduled until that layer leaves the screen, so that
// updateEditableUI does not schedule a second one.
bool CUIEdit::m_bExsit = false;
std::string CUIEdit::m_strUIConfigOutputPath;
bool CUIEdit::m_bLayoutLoaded = false;

namespace
{

constexpr const char* kLayoutFile = "uiconfig";
constexpr const char* kGroupsKey = "uiconfig";
constexpr float kFractionReference = 99.0f; // a reference above this means the offset is a fraction
constexpr float kPinnedPosition = 50.0f;
constexpr float kEditorDelaySeconds = 0.2f;
constexpr const char* kExitWatcherName = "__layoutExitWatcher";

// A missing key and a value of another type both give the fallback. The entry must be an object
// for FindMember, which readEntry checks first.
float number(const rapidjson::Value& entry, const char* key, float fallback)
{
    auto found = entry.FindMember(key);
    if (found == entry.MemberEnd() || !found->value.IsNumber())
        return fallback;
    return static_cast<float>(found->value.GetDouble());
}

std::string text(const rapidjson::Value& entry, const char* key)
{
    auto found = entry.FindMember(key);
    return found != entry.MemberEnd() && found->value.IsString() ? found->value.GetString() : std::string();
}

// An element that is not an object still gives an entry, filled with defaults. Leaving it out
// would shift the later entries, and marks bind by index.
std::unique_ptr<SEdtNode> readEntry(const rapidjson::Value& value)
{
    auto entry = std::make_unique<SEdtNode>();
    if (!value.IsObject())
        return entry;
    entry->name = text(value, "name");
    entry->px = number(value, "px", 0);
    entry->py = number(value, "py", 0);
    entry->rw = number(value, "rw", 0);
    entry->rh = number(value, "rh", 0);
    entry->sx = number(value, "sx", 1);
    entry->sy = number(value, "sy", 1);
    entry->ax = number(value, "ax", 0.5f);
    entry->ay = number(value, "ay", 0.5f);
    return entry;
}

// False when the writer refused a value (a number that is not finite), which leaves the text broken.
bool writeEntry(rapidjson::Writer<rapidjson::StringBuffer>& writer, const SEdtNode& entry)
{
    bool whole = writer.StartObject() && writer.Key("name") && writer.String(entry.name.c_str());
    const std::pair<const char*, float> numbers[] = {
        {"px", entry.px}, {"py", entry.py}, {"rw", entry.rw}, {"rh", entry.rh},
        {"sx", entry.sx}, {"sy", entry.sy}, {"ax", entry.ax}, {"ay", entry.ay},
    };
    for (const auto& [key, value] : numbers)
        whole = whole && writer.Key(key) && writer.Double(static_cast<double>(value));
    return whole && writer.EndObject();
}

// The stored form of a resolved coordinate: a fraction of the parent's side, or an offset from the
// reference point on it. A parent with no side gives no fraction, so the stored one stays.
float storedOffset(float resolved, float side, float reference, float stored)
{
    // With a side of 800 and a reference of 0.5, a resolved 420 is stored as 420 - 400 = 20.
    if (reference <= kFractionReference)
        return resolved - side * reference;
    return side != 0 ? resolved / side : stored;
}

engine::Size parentSize(const SEdtNode& entry)
{
    const engine::Node* parent = entry.node ? entry.node->getParent() : nullptr;
    return parent ? parent->getContentSize() : engine::Size();
}

// Leaves the screen with the root and unbinds the root's group then; a child stands in for an
// on-exit callback of the root, which the engine's nodes do not have.
class LayoutExitWatcher : public engine::Node
{
public:
    static LayoutExitWatcher* create(engine::Node* root) { return engine::create<LayoutExitWatcher>(root); }
    using engine::Node::init;
    bool init(engine::Node* root)
    {
        m_root = root;
        setName(kExitWatcherName);
        return Node::init();
    }
    void onExit() override
    {
        Node::onExit();
        // The root serves only as the key to its group. If the group has since been applied to
        // another root, nothing matches and the newer bindings stay.
        CUIEdit::removeEdtGroup(m_root);
    }

private:
    engine::Node* m_root = nullptr;
};

} // namespace

void CUIEdit::onExit()
{
    Layer::onExit();
    m_bExsit = false;
    releaseEditorListener();
}

// Adds the file's groups to the registry once. The early returns leave the loaded flag false, so a
// later call tries again.
void CUIEdit::loadEditableGroupsDate()
{
    if (m_bLayoutLoaded)
        return;
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(kLayoutFile);
    if (path.empty())
        return;
    const std::string content = files->getStringFromFile(path);
    if (content.empty())
        return;
    rapidjson::Document document;
    document.Parse(content.c_str(), content.size());
    if (!document.IsObject() || !document.HasMember(kGroupsKey) || !document[kGroupsKey].IsArray())
        return;
    for (const auto& value : document[kGroupsKey].GetArray())
    {
        if (!value.IsObject() || !value.HasMember("data") || !value["data"].IsArray())
            continue;
        auto group = std::make_unique<SEdtGoup>();
        group->name = text(value, "name");
        for (const auto& entry : value["data"].GetArray())
            group->nodes.push_back(readEntry(entry));
        m_vectorEdtGroups.push_back(std::move(group));
    }
    m_bLayoutLoaded = true;
}

// Queues the node for the next updateEditableUI call. The order of calls matters, as the n-th mark
// takes the n-th entry of the group. The user data lets the editor's search recognise the node.
void CUIEdit::markEditableNode(engine::Node* node, const std::string& name, bool pinned)
{
    if (!node)
    {
        Common::Logger::log_warn("CUIEdit : no node to mark as %s", name.c_str());
        return;
    }
    node->setUserData(kPlainMark);
    m_listMakedNodes.push_back(std::make_unique<SMarkedNode>(SMarkedNode{name, node, pinned}));
}

void CUIEdit::markEdtCellItemNode(engine::Node* node, const std::string& name, bool pinned)
{
    if (!node)
    {
        Common::Logger::log_warn("CUIEdit : no node to mark as %s", name.c_str());
        return;
    }
    node->setUserData(kCellItemMark);
    // getTouchedEdtNode matches a cell item to its entry by node name, so an unnamed node needs
    // one; a name set earlier is kept.
    if (node->getName().empty())
        node->setName(name);
    m_listMakedCellItemNodes.push_back(std::make_unique<SMarkedNode>(SMarkedNode{name, node, pinned}));
}

void CUIEdit::updateEditableUI(const std::string& name, engine::Node* root)
{
    if (m_bUseUIEdit && !m_bExsit && root)
    {
        root->runAction(engine::Sequence::create({
            engine::Delay::create(kEditorDelaySeconds),
            engine::Call::create(
                []
                {
                    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
                        scene->addChild(CUIEdit::create(), kEditorZOrder);
                }),
        }));
        // Set at once and not in the delayed call, so another screen applied within the 0.2
        // seconds does not schedule a second editor.
        m_bExsit = true;
    }
    applyMarks(name, root, m_listMakedNodes, true);
    // One watcher per root: replacing it would run its leaving, which unbinds the group that
    // was just applied.
    if (m_bUseUIEdit && root && !root->getChildByName(kExitWatcherName))
        root->addChild(LayoutExitWatcher::create(root));
}

void CUIEdit::updateEdtCellItemUI(const std::string& name, engine::Node* root)
{
    applyMarks(name, root, m_listMakedCellItemNodes, false);
}

// Makes the group's entries agree with the marks in number, names and order, carrying stored
// values over by name. With entries a, b and marks a, c, b, the new group keeps the values of a
// and b and gives c the defaults of SEdtNode. An entry whose name is no longer marked is dropped.
// The group has to exist already; applyMarks makes sure of that.
void CUIEdit::rebuildGroupIfNeeded(const std::string& name, engine::Node* root,
                                   const std::vector<std::unique_ptr<SMarkedNode>>& marks)
{
    SEdtGoup& group = *m_vectorEdtGroups[getEditableGroupByName(name)];
    bool matches = !group.nodes.empty() && group.nodes.size() == marks.size();
    for (size_t i = 0; matches && i < marks.size(); ++i)
        matches = marks[i]->name == group.nodes[i]->name;
    if (matches)
        return;
    auto rebuilt = std::make_unique<SEdtGoup>();
    rebuilt->name = name;
    rebuilt->root = root;
    for (const auto& mark : marks)
    {
        auto entry = std::make_unique<SEdtNode>();
        if (const SEdtNode* old = getEditableNodeByName(group.nodes, mark->name))
            *entry = *old;
        entry->name = mark->name;
        entry->node = nullptr;
        rebuilt->nodes.push_back(std::move(entry));
    }
    // Erased only now, since the loop above copies out of the old group. The new one goes to the
    // end, so group indexes taken before this call may no longer hold.
    deleteEditableGroupByName(name);
    m_vectorEdtGroups.push_back(std::move(rebuilt));
}

// Finds or creates the group, binds entry i to mark i and writes position, anchor and scale to the
// node. With editing off, a group that is not in the registry is created empty, so its nodes keep
// the placement they had.
void CUIEdit::applyMarks(const std::string& name, engine::Node* root,
                         std::vector<std::unique_ptr<SMarkedNode>>& marks, bool plain)
{
    int index = getEditableGroupByName(name);
    if (index < 0)
    {
        auto group = std::make_unique<SEdtGoup>();
        group->name = name;
        group->root = root;
        m_vectorEdtGroups.push_back(std::move(group));
    }
    else
    {
        m_vectorEdtGroups[index]->root = root;
    }
    if (m_bUseUIEdit)
        rebuildGroupIfNeeded(name, root, marks);

    // Looked up again because the rebuild may have moved the group to another index.
    SEdtGoup& group = *m_vectorEdtGroups[getEditableGroupByName(name)];
    // With unequal counts the shorter list ends the loop: five marks on three entries leave the
    // last two nodes as they were.
    for (size_t i = 0; i < marks.size() && i < group.nodes.size(); ++i)
    {
        SMarkedNode& mark = *marks[i];
        SEdtNode& entry = *group.nodes[i];
        engine::Node* node = mark.node.get();
        // The parent's size is the reference: a node that is nowhere cannot be placed.
        if (!node->getParent())
        {
            Common::Logger::log_warn("CUIEdit : marked node %s of %s has no parent", mark.name.c_str(),
                                     name.c_str());
            continue;
        }
        // Bound before the conversion, which reaches the parent's size through entry.node.
        entry.node = node;
        convertSPointToUPoint(&entry);
        if (mark.pinned)
            entry.x = entry.y = kPinnedPosition;
        node->setPosition(entry.x, entry.y);
        node->setAnchorPoint({entry.ax, entry.ay});
        node->setScaleX(entry.sx);
        node->setScaleY(entry.sy);
        if (auto* button = dynamic_cast<KVZButton*>(node); button && plain)
            button->setScale(entry.sx); // the button's press effect returns to this scale
        // Only the editor reads a bound node later, and only for plain marks, which it unbinds
        // when their screen goes; nothing would unbind a cell item, so it is not kept bound.
        if (!m_bUseUIEdit || !plain)
            entry.node = nullptr;
    }
    // Releases the nodes and lets the next screen's marks start at index 0 again.
    marks.clear();
}

// Each axis picks its own form. In a parent 800 wide, rw 0.5 and px 20 give 400 + 20 = 420, while
// rw 100 and px 0.25 give 200.
void CUIEdit::convertSPointToUPoint(SEdtNode* entry)
{
    const engine::Size size = parentSize(*entry);
    entry->x = entry->rw > kFractionReference ? size.width * entry->px : size.width * entry->rw + entry->px;
    entry->y = entry->rh > kFractionReference ? size.height * entry->py : size.height * entry->rh + entry->py;
}

// The inverse of convertSPointToUPoint. An unbound entry has no parent to measure, so its stored
// offsets stay as they are.
void CUIEdit::convertUPointToSPoint(SEdtNode* entry)
{
    if (!entry->node)
        return;
    const engine::Size size = parentSize(*entry);
    entry->px = storedOffset(entry->x, size.width, entry->rw, entry->px);
    entry->py = storedOffset(entry->y, size.height, entry->rh, entry->py);
}

int CUIEdit::getEditableGroupByName(const std::string& name)
{
    for (size_t i = 0; i < m_vectorEdtGroups.size(); ++i)
        if (m_vectorEdtGroups[i]->name == name)
            return static_cast<int>(i);
    return -1;
}

int CUIEdit::getEditableGroupByNode(const engine::Node* root)
{
    for (size_t i = 0; i < m_vectorEdtGroups.size(); ++i)
        if (m_vectorEdtGroups[i]->root == root)
            return static_cast<int>(i);
    return -1;
}

SEdtNode* CUIEdit::getEditableNodeByName(const std::vector<std::unique_ptr<SEdtNode>>& entries,
                                         const std::string& name)
{
    for (const auto& entry : entries)
        if (entry->name == name)
            return entry.get();
    return nullptr;
}

// Destroys the group's entries as well, so raw pointers to them go stale; the editor checks its
// own through isLiveEntry. An unknown name does nothing.
void CUIEdit::deleteEditableGroupByName(const std::string& name)
{
    const int index = getEditableGroupByName(name);
    if (index >= 0)
        m_vectorEdtGroups.erase(m_vectorEdtGroups.begin() + index);
}

// Takes the group off its screen but keeps its entries, so edits made there stay in the registry
// for the next apply or save.
void CUIEdit::removeEdtGroup(engine::Node* root)
{
    const int index = getEditableGroupByNode(root);
    if (index < 0)
        return;
    SEdtGoup& group = *m_vectorEdtGroups[index];
    for (auto& entry : group.nodes)
    {
        // Converted before unbinding, because the conversion needs the node and returns early
        // without one.
        convertUPointToSPoint(entry.get());
        entry->node = nullptr;
    }
    group.root = nullptr;
}

// Writes every group, on screen or not. Entries still bound are first converted from their current
// position; the rest go out with the offsets they have. Returns false if a value is refused, no
// output path is set or the file cannot be written.
bool CUIEdit::saveEditableGroupsDate()
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    bool whole = writer.StartObject() && writer.Key(kGroupsKey) && writer.StartArray();
    for (auto& group : m_vectorEdtGroups)
    {
        whole = whole && writer.StartObject() && writer.Key("name") && writer.String(group->name.c_str()) &&
                writer.Key("data") && writer.StartArray();
        for (auto& entry : group->nodes)
        {
            convertUPointToSPoint(entry.get());
            whole = whole && writeEntry(writer, *entry);
        }
        whole = whole && writer.EndArray() && writer.EndObject();
    }
    whole = whole && writer.EndArray() && writer.EndObject() && writer.IsComplete();
    // The file is replaced whole or not at all, so a failed save leaves the last layout readable.
    const std::string content(buffer.GetString(), buffer.GetSize());
    if (!whole || m_strUIConfigOutputPath.empty() ||
        !engine::FileUtils::getInstance()->writeStringToFile(content, m_strUIConfigOutputPath))
    {
        engine::log("write prj uiconfig failed");
        return false;
    }
    engine::log("write prj uiconfig succeed");
    return true;
}
