// The inventory: every picture, sheet, animation, font, particle system and skeleton the package
// holds, read from the JSON files of Resources/art/inventory/ and turned into bake jobs.
#pragma once

#include "Bake.h"

#include <memory>
#include <string>
#include <vector>

namespace bake
{

struct Inventory
{
    rapidjson::Document merged{
        rapidjson::kObjectType};    // sheets, animations, loose, particles, fonts, skeletons, lists
    std::vector<std::string> files; // every package file the inventory promises
};

bool loadInventory(const Context& ctx, Inventory& inventory, std::string& error);
// Removes what earlier bakes left that the inventory no longer names.
void pruneStale(const Context& ctx, const Inventory& inventory);
bool artJobs(const Context& ctx, const std::shared_ptr<Inventory>& inventory, std::vector<Job>& jobs,
             std::string& error);

} // namespace bake
