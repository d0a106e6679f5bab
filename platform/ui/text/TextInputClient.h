#pragma once

#include "platform/foundation/Geometry.h"

#include <string>

namespace ui {

// The editing keys a text input answers to besides typing: moves (with Shift they select),
// the clipboard and undo.
enum class TextCommand {
    Left,
    Right,
    WordLeft,
    WordRight,
    Up,
    Down,
    LineStart,
    LineEnd,
    DocumentStart,
    DocumentEnd,
    SelectAll,
    DeleteForward,
    Copy,
    Cut,
    Paste,
    Undo,
    Redo,
};

// What a view that edits text answers to the keyboard and the input method.
class TextInputClient {
public:
    virtual ~TextInputClient() = default;

    // Inserts committed text (UTF-8) at the caret, replacing any marked text and the selection.
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    // Shows an input method's uncommitted composition (UTF-8) at the caret; empty removes it.
    virtual void setMarkedText(const std::string& text) = 0;
    // Ends the composition, keeping the marked text as ordinary text.
    virtual void unmarkText() = 0;
    // Whether a composition shows: the client ends one itself on a tap, a move or new text.
    virtual bool hasMarkedText() const = 0;
    // False for fields that take raw keys only, such as password fields.
    virtual bool acceptsInputMethod() const = 0;
    // Moves extend the selection when `extend` is set.
    virtual void performCommand(TextCommand command, bool extend) = 0;
    // The caret (at the composition's end while composing), in the view's bounds coordinates.
    virtual foundation::Rect caretRect() const = 0;
};

} // namespace ui
