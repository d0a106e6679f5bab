#pragma once

#include <string>

namespace ui {

// What a view that edits text answers to the keyboard and the input method.
class TextInputClient {
public:
    virtual ~TextInputClient() = default;

    // Inserts committed text (UTF-8) at the caret, replacing any marked text.
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    // Shows an input method's uncommitted composition (UTF-8) at the caret; empty removes it.
    virtual void setMarkedText(const std::string& text) = 0;
    // Ends the composition, keeping the marked text as ordinary text.
    virtual void unmarkText() = 0;
    // False for fields that take raw keys only, such as password fields.
    virtual bool acceptsInputMethod() const = 0;
};

} // namespace ui
