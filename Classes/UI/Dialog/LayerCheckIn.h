// The seven-day check-in: one cell per day of the current award table, a check mark on the days
// taken, a frame on the day that can be taken now, and a banner that crosses the screen after a
// claim. When a check-in is open and what it grants are the save data's rules; this only shows them.
#pragma once

#include "UI/Dialog/DialogFrame.h"

#include "GameData/GameRecords.h"

#include <string>
#include <vector>

class LayerCheckIn : public DialogFrame
{
public:
    static LayerCheckIn* create() { return engine::create<LayerCheckIn>(); }
    bool init() override;

    // "game_reward_%s.png" of the award's cell picture or banner text; empty for an unknown award.
    static std::string getIconWithAward(const std::string& award);
    static std::string getSuccessIconWithAward(const std::string& award);

    void updateCheckInUI();
    void showCheckInSuccess(const std::string& award);
    void checkInBtnCallback(engine::Node* sender, KVZButton::TouchEventType type);
    void onClickBtnClose(engine::Node* sender, KVZButton::TouchEventType type);

    bool isCheckInOpen() const { return m_open; }
    int getDaysTaken() const { return m_days; }
    int getAwardType() const { return m_type; }
    const std::vector<KVZButton*>& getDayCells() const { return m_cells; }
    engine::Sprite* getHighlight() const { return m_highlight; }

protected:
    void initUI() override;
    void intoAnimate() override;
    void onClose() override { closeBySliding(); }

private:
    void readState();
    void addDayCell(size_t index, const std::string& award);

    bool m_open = false;
    int m_days = 0;
    int m_type = 1;
    std::vector<CheckInData> m_rows;
    engine::Sprite* m_highlight = nullptr;
    std::vector<KVZButton*> m_cells;
};
