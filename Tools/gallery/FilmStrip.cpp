/*
 * Measures the level's board once, then grows one RGBA picture to the right with each shot of it.
 * The constructor turns the board's bounds into a fixed pixel cut and hangs a label in the running
 * scene, so a level must already be open by then. Each added frame sets the label, takes a
 * screenshot and copies the cut out of it. The cut is never measured again, so frames line up as
 * long as the view keeps its size and place.
 */
#include "FilmStrip.h"

#include "Match/control/GameDirector.h"
#include "Match/element/MatchTypes.h"
#include "Match/model/MatchDataPool.h"

#include "Engine/render/Label.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace gallery
{

namespace
{

constexpr const char* kLabelFont = "game_font_whitecoffe.fnt";
constexpr float kLabelScale = 0.55f;
// Design units around the board, above it for the label and below it for the collection holes' arrows.
constexpr float kMargin = 12;
constexpr float kLabelBand = 64;
constexpr float kHoleBand = 56;
constexpr int kLabelZ = 100000;
constexpr int kFrameGap = 4; // pixels between frames

// The board's cells, in design units.
engine::Rect boardRect()
{
    GameDirector* director = GameDirector::getInstance();
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int c = 0; c < TotalNumColumns; ++c)
        for (int r = 0; r < TotalNumRows; ++r)
        {
            // Cells without a tile don't count, so a board smaller than the full grid gets a tight
            // cut.
            if (!director->tilesExistAtColumnRow(c, r))
                continue;
            const MatchVec2 p = director->pointForColumnRow(c, r);
            // The point is the cell's centre, so half a tile on each side reaches its edges.
            minX = std::min(minX, p.x - Cof_TileWidth / 2);
            maxX = std::max(maxX, p.x + Cof_TileWidth / 2);
            minY = std::min(minY, p.y - Cof_TileHeight / 2);
            maxY = std::max(maxY, p.y + Cof_TileHeight / 2);
        }
    return {minX, minY, maxX - minX, maxY - minY};
}

// A design rectangle as drawable pixels, top row first, as screenshots hold them.
engine::Rect toPixels(const engine::Rect& design)
{
    engine::Director* director = engine::Director::getInstance();
    const float scale = director->getViewScale();
    const engine::Rect viewport = director->getViewport();
    const float drawableHeight = director->getDrawableSize().height;
    const float left = viewport.minX() + design.minX() * scale;
    // Design y grows upwards and picture rows grow downwards, so the top row comes from maxY. With
    // a drawable height of 1920, scale 1 and a viewport at 0, a maxY of 1500 gives row 420.
    const float top = drawableHeight - viewport.minY() - design.maxY() * scale;
    return {std::floor(left), std::floor(top), std::ceil(design.size.width * scale),
            std::ceil(design.size.height * scale)};
}

} // namespace

FilmStrip::FilmStrip(testsupport::EngineHarness& harness) : m_harness(harness)
{
    const engine::Rect board = boardRect();
    const engine::Rect cut(board.minX() - kMargin, board.minY() - kHoleBand, board.size.width + 2 * kMargin,
                           board.size.height + kHoleBand + kLabelBand);
    m_cut = toPixels(cut);
    m_label = engine::Label::createWithBitmapFont(kLabelFont, "");
    if (m_label)
    {
        // Anchored at its top left corner, the text hangs down from the cut's upper edge into the
        // label band.
        m_label->setAnchorPoint({0, 1});
        m_label->setScale(kLabelScale);
        m_label->setPosition(cut.minX() + kMargin, cut.maxY() - kMargin / 2);
        engine::Director::getInstance()->getRunningScene()->addChild(m_label, kLabelZ);
    }
}

FilmStrip::~FilmStrip()
{
    if (m_label)
        m_label->removeFromParent();
}

void FilmStrip::addFrame(const std::string& label)
{
    // The text must change before the shot, or the frame would carry the previous label.
    if (m_label)
        m_label->setString(label);
    const testsupport::Screenshot shot = m_harness.screenshot();
    const int x0 = std::max(0, static_cast<int>(m_cut.minX()));
    const int y0 = std::max(0, static_cast<int>(m_cut.minY()));
    const int w = std::min(shot.width - x0, static_cast<int>(m_cut.size.width));
    const int h = std::min(shot.height - y0, static_cast<int>(m_cut.size.height));
    if (w <= 0 || h <= 0)
        return;

    // Widen the strip by one frame and copy the cut into its right end.
    const int oldWidth = m_strip.width;
    // The first frame has no gap before it. With cuts 500 wide, the second starts at 504 and the
    // strip becomes 1004 wide.
    const int left = oldWidth ? oldWidth + kFrameGap : 0;
    const int newWidth = left + w;
    // A wider strip has longer rows, so every row is copied into a new buffer. The fill of 255
    // leaves the gaps opaque white.
    std::vector<uint8_t> pixels(static_cast<size_t>(newWidth) * h * 4, 255);
    for (int y = 0; y < h; ++y)
    {
        if (oldWidth)
            std::copy_n(&m_strip.rgba[static_cast<size_t>(y) * oldWidth * 4],
                        static_cast<size_t>(oldWidth) * 4, &pixels[static_cast<size_t>(y) * newWidth * 4]);
        std::copy_n(&shot.rgba[(static_cast<size_t>(y0 + y) * shot.width + x0) * 4],
                    static_cast<size_t>(w) * 4, &pixels[(static_cast<size_t>(y) * newWidth + left) * 4]);
    }
    m_strip.width = newWidth;
    m_strip.height = h;
    m_strip.rgba = std::move(pixels);
}

} // namespace gallery
