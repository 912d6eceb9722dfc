/*
 * Builds each kind of widget from child sprites, labels or engine views, and rebuilds or
 * repositions those children whenever a property changes. Setters store their value first and then
 * call one private step that derives the visible state, so properties can be set in any order.
 * Touches arrive through the base widget's hooks, which pick pictures, flip a selection, move a
 * slider's ball or start keyboard input. The scrolling and paging kinds wrap an engine view of the
 * same name and forward their size to it. Child pointers are plain and are replaced together with
 * the child they point to.
 */
#include "Engine/widget/Widgets.h"

#include "Engine/input/Touch.h"
#include "Engine/render/Label.h"
#include "Engine/render/Sprite.h"
#include "Engine/render/TextureCache.h"
#include "Engine/widget/PageView.h"
#include "Engine/widget/ScrollView.h"

#include <algorithm>

namespace engine::ui
{
namespace
{

// Shows the picture whose slot is `shown`, hides the others.
template <size_t N>
void showOnly(Sprite* (&pictures)[N], int shown)
{
    for (size_t i = 0; i < N; ++i)
        if (pictures[i])
            pictures[i]->setVisible(static_cast<int>(i) == shown);
}

void centreChild(Node* parent, Node* child)
{
    child->setPosition(parent->getContentSize().width / 2, parent->getContentSize().height / 2);
}

} // namespace

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    const std::string names[] = {normal, pressed, disabled};
    // Empty names leave their slot without a picture. All pictures lie on top of each other in the
    // same place, and refresh leaves one visible.
    for (int i = 0; i < 3; ++i)
    {
        m_files[i] = names[i];
        replacePicture(m_pictures[i], makePicture(names[i], type));
    }
    refresh();
}

int Button::shownPicture() const
{
    // Reads visibility rather than the button's state, so a disabled button with no disabled
    // picture reports 0 while its normal picture stands in.
    for (int i = 0; i < 3; ++i)
        if (m_pictures[i] && m_pictures[i]->isVisible())
            return i;
    return -1;
}

void Button::refresh()
{
    // Disabled wins over pressed, so a button switched off while held shows its disabled picture.
    int shown = !isEnabled() ? 2 : isHighlighted() ? 1 : 0;
    // A missing pressed or disabled picture leaves the normal one on show.
    if (!m_pictures[shown])
        shown = 0;
    showOnly(m_pictures, shown);
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type)
{
    const std::string names[] = {background, backgroundSelected, cross, backgroundDisabled, crossDisabled};
    for (int i = 0; i < 5; ++i)
    {
        m_files[i] = names[i];
        // Both crosses get z 1 so that they are drawn over the backgrounds at 0.
        replacePicture(m_pictures[i], makePicture(names[i], type), i == 2 || i == 4 ? 1 : 0);
    }
    refresh();
}

void CheckBox::setSelected(bool selected)
{
    m_selected = selected;
    refresh();
}

void CheckBox::refresh()
{
    enum Slot
    {
        Background,
        BackgroundSelected,
        Cross,
        BackgroundDisabled,
        CrossDisabled,
    };
    const bool enabled = isEnabled();
    auto show = [this](int slot, bool on)
    {
        if (m_pictures[slot])
            m_pictures[slot]->setVisible(on);
    };
    show(Background, enabled && !isHighlighted());
    show(BackgroundSelected, enabled && isHighlighted());
    show(Cross, enabled && m_selected);
    show(BackgroundDisabled, !enabled);
    show(CrossDisabled, !enabled && m_selected);
}

void ImageView::loadTexture(const std::string& name, TextureResType type)
{
    m_file = name;
    // Clearing the size makes replacePicture adopt the new picture's size instead of keeping the
    // old one.
    setContentSize(Size());
    replacePicture(m_picture, makePicture(name, type));
}

void Text::setString(const std::string& text)
{
    m_text = text;
    rebuild();
}

void Text::setFontName(const std::string& font)
{
    m_font = font;
    rebuild();
}

void Text::setFontSize(float size)
{
    m_size = size;
    rebuild();
}

void Text::rebuild()
{
    if (m_label)
        removeChild(m_label);
    m_label = nullptr;
    // A size of 0 or no font shows nothing; the values are kept.
    if (m_font.empty() || m_size <= 0)
        return;
    m_label = Label::createWithTrueType(m_text, m_font, m_size);
    if (!m_label)
        return;
    // The size must be set before centring, because centreChild reads it from this widget.
    setContentSize(m_label->getContentSize());
    m_label->setAnchorPoint({0.5f, 0.5f});
    centreChild(this, m_label);
    addChild(m_label);
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startChar)
{
    m_text = text;
    m_charMap = charMapFile;
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    // Only the first byte counts, and an empty string falls back to the digit zero.
    m_startChar = startChar.empty() ? '0' : startChar[0];
    rebuild();
}

void TextAtlas::setString(const std::string& text)
{
    m_text = text;
    rebuild();
}

void TextAtlas::rebuild()
{
    if (m_glyphs)
        removeChild(m_glyphs);
    // All glyphs hang under one node, so the next rebuild clears them with a single removal.
    m_glyphs = Node::create();
    addChild(m_glyphs);
    Texture* map = m_charMap.empty() ? nullptr : TextureCache::getInstance()->addImage(m_charMap);
    if (!map || m_itemWidth <= 0 || m_itemHeight <= 0)
        return;
    // At least one column, so a map narrower than a cell cannot cause a division by zero below.
    const int columns = std::max(1, map->getPixelsWide() / m_itemWidth);
    // Cells are cut in pixels but laid out in design units, and the texture's own ratio converts
    // between them.
    const float unitsPerPixel = map->getContentSize().width / static_cast<float>(map->getPixelsWide());
    const Size cell(m_itemWidth * unitsPerPixel, m_itemHeight * unitsPerPixel);
    float x = 0;
    for (char c : m_text)
    {
        // With 10-pixel cells on a 50-pixel-wide map there are 5 columns, so index 7 is column 2
        // of row 1 and its cell starts at x = 20, y = one item height. The unsigned casts keep
        // bytes above 127 from turning negative.
        const int index = static_cast<unsigned char>(c) - static_cast<unsigned char>(m_startChar);
        const Rect rect(static_cast<float>(index % columns * m_itemWidth),
                        static_cast<float>(index / columns * m_itemHeight), static_cast<float>(m_itemWidth),
                        static_cast<float>(m_itemHeight));
        if (index >= 0 && rect.maxY() <= map->getPixelsHigh())
        {
            Sprite* glyph = Sprite::createFromFrame(SpriteFrame::create(map, rect, Vec2(), rect.size));
            glyph->setAnchorPoint({0, 0});
            glyph->setPosition(x, 0);
            m_glyphs->addChild(glyph);
        }
        // A character outside the map draws nothing but still advances, leaving a gap one cell
        // wide.
        x += cell.width;
    }
    setContentSize(Size(x, cell.height));
}

void LoadingBar::loadTexture(const std::string& name, TextureResType type)
{
    m_file = name;
    setContentSize(Size());
    replacePicture(m_bar, makePicture(name, type));
    if (!m_bar || !m_bar->getFrame())
        return;
    // Anchored at its left edge, the bar stays in place there while its right side is cut away.
    m_bar->setAnchorPoint({0, 0.5f});
    m_bar->setPosition(0, getContentSize().height / 2);
    // The uncut rectangle is kept because cut replaces the sprite's frame; measuring from the
    // current frame would shrink the bar further on each call.
    m_fullRect = m_bar->getFrame()->getPixelRect();
    cut();
}

void LoadingBar::setPercent(float percent)
{
    m_percent = std::clamp(percent, 0.0f, 100.0f);
    cut();
}

void LoadingBar::cut()
{
    if (!m_bar || !m_bar->getFrame())
        return;
    Rect rect = m_fullRect;
    // A full width of 200 pixels at 25 percent gives 50; a later 50 percent gives 100, again from
    // the full width. The widget's own size is left as it was.
    rect.size.width = m_fullRect.size.width * m_percent / 100.0f;
    m_bar->setFrame(SpriteFrame::create(m_bar->getFrame()->getTexture(), rect, Vec2(), rect.size));
}

void Slider::loadBarTexture(const std::string& name, TextureResType type)
{
    setContentSize(Size());
    replacePicture(m_bar, makePicture(name, type));
    placeBall();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type)
{
    // The ball is created once and only its pictures change on later calls. It gets no touch
    // listener here; the slider's own touches move it.
    if (!m_ball)
    {
        m_ball = Button::create();
        addChild(m_ball, 1);
    }
    m_ball->loadTextures(normal, pressed, disabled, type);
    placeBall();
}

void Slider::setPercent(int percent)
{
    m_percent = std::clamp(percent, 0, 100);
    placeBall();
}

void Slider::placeBall()
{
    // A bar 300 wide at 40 percent puts the ball's centre at x = 120.
    if (m_ball)
        m_ball->setPosition(getContentSize().width * m_percent / 100.0f, getContentSize().height / 2);
}

void Slider::onTouchMovedInside(Touch* touch)
{
    const float width = getContentSize().width;
    if (width <= 0)
        return;
    const float x = convertToNodeSpace(touch->getLocation()).x;
    // The finger may leave the bar during a drag, so the fraction is limited to 0 to 1. The result
    // is cut to a whole number: x = 200 on a width of 300 gives 66. This runs before the Moved
    // callback, which therefore reads the new percentage.
    setPercent(static_cast<int>(std::clamp(x / width, 0.0f, 1.0f) * 100));
}

void Slider::onPressStateChanged()
{
    if (m_ball)
        m_ball->setColor(isHighlighted() ? Color3B::Grey : Color3B::White);
}

TextField::~TextField()
{
    // The shared text input works with a plain pointer to this field, so the field detaches before
    // it is gone.
    TextInput::getInstance()->detach(this);
}

void TextField::setPlaceHolder(const std::string& text)
{
    m_placeholder = text;
    rebuild();
}

void TextField::setFontName(const std::string& font)
{
    m_font = font;
    rebuild();
}

void TextField::setFontSize(int size)
{
    m_size = size;
    rebuild();
}

void TextField::setString(const std::string& text)
{
    m_text = text;
    rebuild();
}

void TextField::onTouchEndedInside(Touch*)
{
    m_attached = true;
    TextInput::getInstance()->attach(this);
}

void TextField::insertText(const std::string& utf8)
{
    m_text += utf8;
    rebuild();
}

void TextField::deleteBackward()
{
    if (eraseLastCharacter(m_text))
        rebuild();
}

void TextField::submitText()
{
    m_attached = false;
    TextInput::getInstance()->detach(this);
}

void TextField::onExit()
{
    // Leaving the scene ends typing, so keys no longer go to a field that is off screen.
    submitText();
    Widget::onExit();
}

void TextField::rebuild()
{
    if (m_label)
        removeChild(m_label);
    m_label = nullptr;
    if (m_font.empty() || m_size <= 0)
        return;
    const bool empty = m_text.empty();
    m_label = Label::createWithTrueType(empty ? m_placeholder : m_text, m_font, static_cast<float>(m_size));
    if (!m_label)
        return;
    // About half of the full 255, so the placeholder looks fainter than typed text.
    if (empty)
        m_label->setOpacity(128);
    // Only a field without a width takes the label's size. After that the size holds, so the area
    // that accepts taps does not change with each typed character.
    if (getContentSize().width <= 0)
        setContentSize(m_label->getContentSize());
    m_label->setAnchorPoint({0.5f, 0.5f});
    centreChild(this, m_label);
    addChild(m_label);
}

void TextBMFont::setString(const std::string& text)
{
    m_text = text;
    rebuild();
}

void TextBMFont::setFntFile(const std::string& file)
{
    m_font = file;
    rebuild();
}

void TextBMFont::rebuild()
{
    if (m_label)
        removeChild(m_label);
    // An empty font file removes the label but keeps the text, which appears once a font is set.
    m_label = m_font.empty() ? nullptr : Label::createWithBitmapFont(m_font, m_text);
    if (!m_label)
        return;
    setContentSize(m_label->getContentSize());
    m_label->setAnchorPoint({0.5f, 0.5f});
    centreChild(this, m_label);
    addChild(m_label);
}

bool ScrollView::init()
{
    if (!Layout::init())
        return false;
    // With no container given, the engine view makes its own empty node, which getInnerContainer
    // later returns.
    m_view = engine::ScrollView::create(getContentSize(), nullptr);
    if (!m_view)
        return false;
    addChild(m_view);
    return true;
}

void ScrollView::setContentSize(Size size)
{
    Layout::setContentSize(size);
    // The size can be set before init has created the view; init then passes the current size on.
    if (m_view)
        m_view->setViewSize(size);
}

void ScrollView::setInnerContainerSize(Size size)
{
    m_view->getContainer()->setContentSize(size);
    // The scroll limits depend on the container's size, so they are recomputed after it changes.
    m_view->updateInset();
}

Node* ScrollView::getInnerContainer() const
{
    return m_view->getContainer();
}

void ListView::pushBackCustomItem(Node* item)
{
    if (!item)
        return;
    // The inner container holds the item as its child; m_items only remembers the order of adding.
    getInnerContainer()->addChild(item);
    m_items.push_back(item);
    refreshItems();
}

void ListView::refreshItems()
{
    float height = 0;
    for (Node* item : m_items)
        height += item->getBoundingBox().size.height;
    // A list shorter than the view is stretched to the view's height, so its items start at the
    // top rather than the bottom.
    const float total = std::max(height, getContentSize().height);
    setInnerContainerSize(Size(getContentSize().width, total));
    float top = total;
    for (Node* item : m_items)
    {
        // Since y grows upwards, filling runs down from the top. In a total of 300, items 60 and
        // 40 high get their lower edges at 240 and 200.
        const Rect box = item->getBoundingBox();
        const Vec2 anchor = item->getAnchorPointInPoints();
        item->setPosition(anchor.x * item->getScaleX(), top - box.size.height + anchor.y * item->getScaleY());
        top -= box.size.height;
    }
}

bool PageView::init()
{
    if (!Layout::init())
        return false;
    m_view = engine::PageView::create();
    if (!m_view)
        return false;
    addChild(m_view);
    return true;
}

void PageView::setContentSize(Size size)
{
    Layout::setContentSize(size);
    // The guard covers calls made before init has created the view.
    if (m_view)
        m_view->setContentSize(size);
}

void PageView::addPage(Node* page)
{
    m_view->addPage(page);
}

void RichText::pushBackElement(const std::string& text, Color3B color, const std::string& font, float size)
{
    Label* run = Label::createWithTrueType(text, font, size);
    // A run whose label cannot be made is skipped, and the earlier runs stay as they were.
    if (!run)
        return;
    run->setColor(color);
    run->setAnchorPoint({0, 0});
    addChild(run);
    m_runs.push_back(run);
    formatText();
}

void RichText::formatText()
{
    float x = 0, height = 0;
    for (Label* run : m_runs)
    {
        // Runs sit on a common bottom edge in the order they were added. Widths of 30 and 50 put
        // them at x = 0 and 30, and the widget becomes 80 wide and as high as the tallest run.
        run->setPosition(x, 0);
        x += run->getContentSize().width;
        height = std::max(height, run->getContentSize().height);
    }
    setContentSize(Size(x, height));
}

} // namespace engine::ui
