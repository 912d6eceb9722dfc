// The process-wide entry to the data update: its first use creates the updater (which asks the
// server at once), it records the data version of this run, starts the update and turns the
// outcome into one analytics report.
#pragma once

#include "Engine/scene/Node.h"

#include <string>

namespace Common
{

class AssetsUpdator;

class UpdateCtrl : public engine::Node
{
public:
    // While no local manifest is loaded.
    static constexpr int kDefaultVersionCode = 100;

    static UpdateCtrl* getInstance();

    void loadLocal();
    void beginUpdate();
    void deleteOB();
    void downloadMsgHandler(const std::string& eventName);
    int getVersionCode() const;
    int getLastVersionCode() const { return lastVersionCode; }

    bool init() override;

private:
    static UpdateCtrl* _instance;

    engine::Ref<AssetsUpdator> updator;
    int lastVersionCode = 0;
};

} // namespace Common
