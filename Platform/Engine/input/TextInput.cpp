/*
 * Passes typed text, backspaces and the return key to the one field that holds the focus; with no
 * holder they are dropped.
 */
#include "Engine/input/TextInput.h"

namespace engine
{

bool eraseLastCharacter(std::string& text)
{
    if (text.empty())
        return false;
    // Continuation bytes go with their lead byte.
    size_t end = text.size() - 1;
    // "é" is C3 A9: end starts on A9, a continuation byte (10xxxxxx), and steps back to C3, so
    // both go.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.erase(end);
    return true;
}

TextInput* TextInput::getInstance()
{
    static TextInput* input = new TextInput();
    return input;
}

void TextInput::attach(TextInputDelegate* field)
{
    if (m_focused == field)
        return;
    // The new holder is stored first, so a detach made by the old one inside focusLost changes
    // nothing.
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
