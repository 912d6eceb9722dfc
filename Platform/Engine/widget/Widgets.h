// The kinds of the widget family: buttons, check boxes, pictures, texts, bars, sliders, a text
// field, and scrolling, listing and paging containers.
#pragma once

#include "Engine/input/TextInput.h"
#include "Engine/widget/Widget.h"

#include <string>
#include <vector>

namespace engine
{

class Label;
class ScrollView;
class PageView;

namespace ui
{

// Shows its normal picture, the pressed one while a finger holds it, the disabled one when off.
class Button : public Widget
{
public:
    static Button* create() { return engine::create<Button>(); }
    std::string getDescription() const override { return "Button"; }
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    const std::string& getNormalFile() const { return m_files[0]; }
    const std::string& getPressedFile() const { return m_files[1]; }
    const std::string& getDisabledFile() const { return m_files[2]; }
    // The picture on show: 0 normal, 1 pressed, 2 disabled; -1 none.
    int shownPicture() const;

protected:
    void onPressStateChanged() override { refresh(); }
    void onEnabledChanged() override { refresh(); }

private:
    void refresh();
    std::string m_files[3];
    Sprite* m_pictures[3] = {}; // children
};

// Flips its selection on every tap inside.
class CheckBox : public Widget
{
public:
    static CheckBox* create() { return engine::create<CheckBox>(); }
    std::string getDescription() const override { return "CheckBox"; }
    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::Local);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    const std::string& getFile(int index) const { return m_files[index]; }

protected:
    void onTouchEndedInside(Touch*) override { setSelected(!m_selected); }
    void onPressStateChanged() override { refresh(); }
    void onEnabledChanged() override { refresh(); }

private:
    void refresh();
    bool m_selected = false;
    std::string m_files[5];
    Sprite* m_pictures[5] = {}; // children
};

class ImageView : public Widget
{
public:
    static ImageView* create() { return engine::create<ImageView>(); }
    std::string getDescription() const override { return "ImageView"; }
    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getFile() const { return m_file; }
    Sprite* getPicture() const { return m_picture; }

private:
    std::string m_file;
    Sprite* m_picture = nullptr; // child
};

// TrueType text.
class Text : public Widget
{
public:
    static Text* create() { return engine::create<Text>(); }
    std::string getDescription() const override { return "Label"; }
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& font);
    void setFontSize(float size);
    float getFontSize() const { return m_size; }

private:
    void rebuild();
    std::string m_text;
    std::string m_font;
    float m_size = 20;
    Label* m_label = nullptr; // child
};

// Characters cut from one character map: equal cells, left to right and top to bottom, the first
// cell showing startChar.
class TextAtlas : public Widget
{
public:
    static TextAtlas* create() { return engine::create<TextAtlas>(); }
    std::string getDescription() const override { return "LabelAtlas"; }
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    int getItemWidth() const { return m_itemWidth; }

private:
    void rebuild();
    std::string m_text;
    std::string m_charMap;
    int m_itemWidth = 0, m_itemHeight = 0;
    char m_startChar = '0';
    Node* m_glyphs = nullptr; // child
};

// A picture cut from the left to its percentage.
class LoadingBar : public Widget
{
public:
    static LoadingBar* create() { return engine::create<LoadingBar>(); }
    std::string getDescription() const override { return "LoadingBar"; }
    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    // 0 to 100.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    const std::string& getFile() const { return m_file; }
    Sprite* getBar() const { return m_bar; }

private:
    void cut();
    std::string m_file;
    float m_percent = 100;
    Sprite* m_bar = nullptr; // child
    Rect m_fullRect;
};

// A bar with a ball that the finger drags; the percentage follows the ball.
class Slider : public Widget
{
public:
    static Slider* create() { return engine::create<Slider>(); }
    std::string getDescription() const override { return "Slider"; }
    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::Local);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                              const std::string& disabled, TextureResType type = TextureResType::Local);
    // 0 to 100.
    void setPercent(int percent);
    int getPercent() const { return m_percent; }

protected:
    void onTouchMovedInside(Touch* touch) override;
    void onPressStateChanged() override;

private:
    void placeBall();
    int m_percent = 0;
    Sprite* m_bar = nullptr; // children
    Button* m_ball = nullptr;
};

// One line typed from the keyboard after a tap on it; shows its placeholder while empty.
class TextField : public Widget, public TextInputDelegate
{
public:
    static TextField* create() { return engine::create<TextField>(); }
    ~TextField() override;
    std::string getDescription() const override { return "TextField"; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setFontName(const std::string& font);
    void setFontSize(int size);
    int getFontSize() const { return m_size; }
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void submitText() override;
    void focusLost() override { m_attached = false; }
    void onExit() override;

protected:
    void onTouchEndedInside(Touch*) override;

private:
    void rebuild();
    std::string m_placeholder;
    std::string m_text;
    std::string m_font;
    int m_size = 20;
    bool m_attached = false;
    Label* m_label = nullptr; // child
};

// Text in a bitmap font.
class TextBMFont : public Widget
{
public:
    static TextBMFont* create() { return engine::create<TextBMFont>(); }
    std::string getDescription() const override { return "LabelBMFont"; }
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFntFile(const std::string& file);
    const std::string& getFntFile() const { return m_font; }

private:
    void rebuild();
    std::string m_text;
    std::string m_font;
    Label* m_label = nullptr; // child
};

// A clipped, dragged window onto an inner container.
class ScrollView : public Layout
{
public:
    static ScrollView* create() { return engine::create<ScrollView>(); }
    bool init() override;
    std::string getDescription() const override { return "ScrollView"; }
    void setContentSize(Size size) override;
    void setInnerContainerSize(Size size);
    Node* getInnerContainer() const;

private:
    engine::ScrollView* m_view = nullptr; // child
};

// A vertical scroll view that stacks its items top to bottom.
class ListView : public ScrollView
{
public:
    static ListView* create() { return engine::create<ListView>(); }
    std::string getDescription() const override { return "ListView"; }
    void pushBackCustomItem(Node* item);

private:
    void refreshItems();
    std::vector<Node*> m_items; // children of the inner container
};

class PageView : public Layout
{
public:
    static PageView* create() { return engine::create<PageView>(); }
    bool init() override;
    std::string getDescription() const override { return "PageView"; }
    void setContentSize(Size size) override;
    void addPage(Node* page);

private:
    engine::PageView* m_view = nullptr; // child
};

// Runs of TrueType text of their own colours, set side by side.
class RichText : public Widget
{
public:
    static RichText* create() { return engine::create<RichText>(); }
    std::string getDescription() const override { return "RichText"; }
    void pushBackElement(const std::string& text, Color3B color, const std::string& font, float size);
    void formatText();

private:
    std::vector<Label*> m_runs; // children
};

} // namespace ui
} // namespace engine
