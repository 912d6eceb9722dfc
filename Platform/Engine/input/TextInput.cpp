#include "Engine/input/TextInput.h"

namespace engine
{

TextInput* TextInput::getInstance()
{
    static TextInput* input = new TextInput();
    return input;
}

void TextInput::attach(TextInputDelegate* field)
{
    if (m_focused == field)
        return;
    TextInputDelegate* previous = m_focused;
    m_focused = field;
    if (previous)
        previous->focusLost();
}

void TextInput::detach(TextInputDelegate* field)
{
    if (m_focused == field)
        m_focused = nullptr;
}

void TextInput::insertText(const std::string& utf8)
{
    if (m_focused)
        m_focused->insertText(utf8);
}

void TextInput::deleteBackward()
{
    if (m_focused)
        m_focused->deleteBackward();
}

void TextInput::submit()
{
    if (m_focused)
        m_focused->submitText();
}

} // namespace engine
