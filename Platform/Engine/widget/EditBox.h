// A one-line text box typed into from the keyboard. A tap on it takes the focus; typed text goes
// in at the end, backspace takes the last character, return confirms. In numeric mode only
// digits, a sign and a decimal point are taken.
#pragma once

#include "Engine/input/EventListener.h"
#include "Engine/input/TextInput.h"
#include "Engine/scene/Node.h"

#include <string>

namespace engine
{

class EditBox;
class Label;
class ColorLayer;
class TouchListener;

class EditBoxDelegate
{
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* /*box*/) {}
    virtual void editBoxEditingDidEnd(EditBox* /*box*/) {}
    virtual void editBoxTextChanged(EditBox* /*box*/, const std::string& /*text*/) {}
    // Return pressed: the text is confirmed.
    virtual void editBoxReturn(EditBox* box) = 0;
};

class EditBox : public Node, public TextInputDelegate
{
public:
    enum class InputMode
    {
        Any,
        Numeric,
    };
    static constexpr const char* kDefaultFont = "font.ttf";

    // background: the box's fill (alpha 0 draws none).
    static EditBox* create(Size size, Color4B background, const std::string& fontFile = kDefaultFont,
                           float fontSize = 24)
    {
        return engine::create<EditBox>(size, background, fontFile, fontSize);
    }
    ~EditBox() override;
    using Node::init;
    bool init(Size size, Color4B background, const std::string& fontFile, float fontSize);

    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setInputMode(InputMode mode) { m_mode = mode; }
    void setFontColor(Color3B color);
    // Borrowed; the delegate outlives the box or is cleared.
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    bool isEditing() const { return m_editing; }
    // Takes the focus, as a tap does.
    void beginEditing();
    void endEditing();

    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void submitText() override;
    void focusLost() override;
    void onExit() override;

private:
    bool accepts(char c) const;
    void refresh();

    std::string m_text;
    InputMode m_mode = InputMode::Any;
    size_t m_maxLength = 64;
    bool m_editing = false;
    EditBoxDelegate* m_delegate = nullptr;
    Label* m_label = nullptr;      // child; null without the font
    ColorLayer* m_caret = nullptr; // child
    Ref<TouchListener> m_listener;
};

} // namespace engine
