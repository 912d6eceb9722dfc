// One page of the gallery: a function that brings the game into a state and writes screenshots.
// Pages register themselves; quillmere-gallery DIR runs every page (or those named) at each size and
// advertisement layout it is asked for.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testsupport
{
class EngineHarness;
struct Screenshot;
} // namespace testsupport

namespace gallery
{

struct Context
{
    std::string outDir; // ends with '/'
    int width = 1080;   // drawable pixels
    int height = 1920;
    std::string adsMode; // "off", "rewards" or "all"
    testsupport::EngineHarness* harness = nullptr;

    // Writes a screenshot of the current frame as outDir + name + "_" + size + "_" + ads + ".png".
    std::function<void(const std::string& name)> shoot;
    // Writes a picture made by the page (a film strip, say) under the same naming.
    std::function<void(const std::string& name, const testsupport::Screenshot& picture)> save;
};

using PageFunction = std::function<void(Context&)>;

bool registerPage(const char* name, PageFunction page);
const std::vector<std::pair<std::string, PageFunction>>& pages();

} // namespace gallery

// Defines and registers a page: GALLERY_PAGE(home) { ... ctx.shoot("home"); }
#define GALLERY_PAGE(name)                                                                                   \
    static void gallery_page_##name(gallery::Context& ctx);                                                  \
    static const bool gallery_registered_##name = gallery::registerPage(#name, gallery_page_##name);         \
    static void gallery_page_##name(gallery::Context& ctx)
