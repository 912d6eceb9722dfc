// The energy shop: a scrolling list of ten rows. The first grants one energy for a rewarded video,
// with a cool-down between videos kept in the save data; the others are priced store items, whose
// purchases the host runs and reports back as notifications.
#pragma once

#include "UI/Dialog/DialogFrame.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Label;
class ScrollView;
} // namespace engine

class CLayerAddEnergy : public DialogFrame
{
public:
    static CLayerAddEnergy* create() { return engine::create<CLayerAddEnergy>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    ~CLayerAddEnergy() override;

    // The row's icon and text pictures; both left as they were for an unknown id.
    static void getIconAndTextFileName(int id, std::string& icon, std::string& text);

    void updateVideoRemain();
    void updateBuyStateWithEnergy();
    void onClickAddEnergyButton(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickBtnClose(engine::Node* sender, KVZButton::TouchEventType type);
    void handleMsgCallback(Common::MsgType kind, const std::string& name, void* data);

    // The row buttons in list order, each tagged with its row id.
    const std::vector<KVZButton*>& getRowButtons() const { return m_rowButtons; }
    engine::Label* getVideoLabel() const { return m_videoLabel; }
    engine::ScrollView* getList() const { return m_list; }

protected:
    void initUI() override;
    void onClose() override;

private:
    void addList();
    engine::Node* addRow(engine::Node* container, int id);

    std::vector<KVZButton*> m_rowButtons;
    engine::Label* m_videoLabel = nullptr;
    engine::ScrollView* m_list = nullptr;
    std::unique_ptr<Common::Observer> m_observer;
    bool m_closing = false;
};
