/*
 * Keeps one string and redraws it through refresh() whenever the text or the editing state
 * changes. Taps reach beginEditing() and endEditing() through the touch listener, and both attach
 * or detach the box at the shared TextInput. While attached, the box changes its text through the
 * TextInputDelegate overrides. The m_editing flag pairs each begin notice to the delegate with one
 * end notice, whichever way the editing stops.
 */
#include "Engine/widget/EditBox.h"

#include "Engine/input/EventDispatcher.h"
#include "Engine/input/EventListener.h"
#include "Engine/input/Touch.h"
#include "Engine/render/Label.h"
#include "Engine/scene/Director.h"
#include "Engine/scene/Scene.h"

#include <cctype>

namespace engine
{
namespace
{

constexpr float kTextInset = 6.0f;
constexpr float kCaretWidth = 3.0f;

bool inside(const Node* node, Vec2 world)
{
    const Vec2 local = node->convertToNodeSpace(world);
    const Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

} // namespace

EditBox::~EditBox()
{
    TextInput::getInstance()->detach(this);
}

bool EditBox::init(Size size, Color4B background, const std::string& fontFile, float fontSize)
{
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    if (background.a > 0)
        addChild(ColorLayer::create(background, size.width, size.height));
    m_label = Label::createWithTrueType("", fontFile, fontSize);
    if (m_label)
    {
        // The anchor at the left middle makes the text grow rightwards from the inset, which the
        // caret position in refresh() relies on.
        m_label->setAnchorPoint({0, 0.5f});
        m_label->setPosition(kTextInset, size.height / 2);
        addChild(m_label);
    }
    m_caret = ColorLayer::create(Color4B{255, 255, 255, 255}, kCaretWidth, size.height * 0.6f);
    m_caret->setVisible(false);
    addChild(m_caret);
    m_listener = TouchListener::create();
    m_listener->setSwallowTouches(true);
    m_listener->onBegan = [this](Touch* touch)
    {
        if (inside(this, touch->getLocation()))
            return true;
        // A tap elsewhere ends the editing but is not taken from anyone.
        if (m_editing)
            endEditing();
        return false;
    };
    m_listener->onEnded = [this](Touch* touch)
    {
        if (inside(this, touch->getLocation()))
            beginEditing();
    };
    Director::getInstance()->getEventDispatcher().addListener(m_listener.get(), this);
    refresh();
    return true;
}

void EditBox::setText(const std::string& text)
{
    // Takes the text as given: the input mode and the length limit apply to insertText() alone,
    // and the delegate is not told.
    m_text = text;
    refresh();
}

void EditBox::setFontColor(Color3B color)
{
    if (m_label)
        m_label->setColor(color);
}

void EditBox::beginEditing()
{
    if (m_editing)
        return;
    m_editing = true;
    TextInput::getInstance()->attach(this);
    refresh();
    if (m_delegate)
        m_delegate->editBoxEditingDidBegin(this);
}

void EditBox::endEditing()
{
    if (!m_editing)
        return;
    // Cleared before detaching, so a focusLost() arriving from inside detach() would find nothing
    // to end and the delegate hears of it once.
    m_editing = false;
    TextInput::getInstance()->detach(this);
    refresh();
    if (m_delegate)
        m_delegate->editBoxEditingDidEnd(this);
}

bool EditBox::accepts(char c) const
{
    // The cast keeps UTF-8 bytes above 127, which are negative where char is signed and would
    // otherwise compare below the space. Control characters such as a newline are refused.
    if (m_mode == InputMode::Any)
        return static_cast<unsigned char>(c) >= ' ';
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+';
}

void EditBox::insertText(const std::string& utf8)
{
    std::string taken;
    // The limit counts bytes, with those taken so far included: at 62 stored bytes and a limit of
    // 64, "abc" adds "ab".
    for (char c : utf8)
        if (accepts(c) && m_text.size() + taken.size() < m_maxLength)
            taken += c;
    if (taken.empty())
        return;
    m_text += taken;
    refresh();
    if (m_delegate)
        m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::deleteBackward()
{
    if (!eraseLastCharacter(m_text))
        return;
    refresh();
    if (m_delegate)
        m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::submitText()
{
    // The delegate may drop the box in its callback; this reference keeps it alive for
    // endEditing().
    Ref<EditBox> keep(this);
    if (m_delegate)
        m_delegate->editBoxReturn(this);
    endEditing();
}

void EditBox::focusLost()
{
    if (m_editing)
    {
        m_editing = false;
        refresh();
        if (m_delegate)
            m_delegate->editBoxEditingDidEnd(this);
    }
}

void EditBox::onExit()
{
    endEditing();
    Node::onExit();
}

void EditBox::refresh()
{
    float textWidth = 0;
    if (m_label)
    {
        m_label->setString(m_text);
        textWidth = m_label->getContentSize().width;
    }
    m_caret->setVisible(m_editing);
    // Text 100 wide puts the caret at 6 + 100 + 1 = 107. Without a label the width stays 0.
    m_caret->setPosition(kTextInset + textWidth + 1, getContentSize().height * 0.2f);
}

} // namespace engine
