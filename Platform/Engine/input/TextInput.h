// Typed text for the one input field that has the focus (an edit box or a text field). The
// platform feeds it: committed text, a backspace, the return key.
#pragma once

#include <string>

namespace engine
{

class TextInputDelegate
{
public:
    virtual ~TextInputDelegate() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // The return key: the field confirms its text and lets go of the focus.
    virtual void submitText() = 0;
    // The focus went to another field or was taken away.
    virtual void focusLost() {}
};

// Drops the last whole UTF-8 character of the text; false when it was empty.
bool eraseLastCharacter(std::string& text);

class TextInput
{
public:
    static TextInput* getInstance();

    // The previous holder is told that it lost the focus.
    void attach(TextInputDelegate* field);
    // Only the holder can let go; nothing is told.
    void detach(TextInputDelegate* field);

    void insertText(const std::string& utf8);
    void deleteBackward();
    void submit();

private:
    TextInputDelegate* m_focused = nullptr; // borrowed; a field detaches before it goes
};

} // namespace engine
