#pragma once

#include "platform/foundation/Color.h"
#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/LineLayout.h"
#include "platform/ui/text/TextEditor.h"
#include "platform/ui/text/TextInputClient.h"
#include "platform/ui/text/TextInputTraits.h"
#include "platform/ui/text/TextViewDelegate.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ui {

// Posted through the default notification centre, with the text view as the object, after each
// change a person makes to its text.
inline constexpr const char* textViewTextDidChangeNotification = "TextViewTextDidChange";

// A multi-line text, editable or read-only, selectable or not: the caret, selection, clipboard,
// undo and composition of the text field, with line moves, inside the text container insets.
// Scrolling, its content is the text's height; not scrolling, that is its intrinsic height.
class TextView : public ScrollView, public TextInputClient {
public:
    TextView();
    explicit TextView(Rect frame);
    std::string className() const override { return "TextView"; }

    const std::string& text() const { return editor_.text(); }
    // Replaces the text and any composition, the caret at the end; tells no one.
    void setText(std::string text);
    std::weak_ptr<TextViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }
    Font font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) {
        textColor_ = color;
        setNeedsDisplay();
    }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double spacing);
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(EdgeInsets inset);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure) {
        secure_ = secure;
        setNeedsDisplay();
    }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type);
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    void setScrollEnabled(bool enabled);

    TextRange selectedRange() const { return editor_.selectedRange(); }
    void setSelectedRange(TextRange range);
    const std::string& markedText() const { return editor_.markedText(); }
    bool isEditing() const { return editing_; }
    // What is drawn: the text with the composition, one "•" per character when secure.
    std::string displayedText() const;

    bool canBecomeFirstResponder() const override { return editable_ || selectable_; }
    bool isTextInput() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void setMarkedText(const std::string& text) override;
    void unmarkText() override;
    bool hasMarkedText() const override { return !markedText().empty(); }
    bool acceptsInputMethod() const override { return editable_ && !secure_; }
    void performCommand(TextCommand command, bool extend) override;
    Rect caretRect() const override;

    void touchesBegan(Touch& touch) override;
    void touchesMoved(Touch& touch) override;
    void touchesEnded(Touch& touch) override;

    Size intrinsicContentSize() const override;
    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

    static constexpr Color caretColor = Color::rgb(0, 122, 255);
    static constexpr Color selectionColor = Color::rgb(0, 122, 255, 0.2);
    static constexpr double caretPixels = 2;
    bool hasOwnContent() const override { return true; }
    // The lines in view, the selection, the composition underlined and the caret.
    void draw(Canvas& canvas) const override;
    void describe(std::string& out) const override;

protected:
    void boundsSizeDidChange() override;

private:
    // Lays out the shown text at the current width, only what changed since last time.
    const LineLayout& lines() const;
    TextStyle styleAt(double width) const;
    // Offsets of the text and of the shown text (with the composition, dotted when secure).
    std::size_t shownOffset(std::size_t offset) const;
    std::size_t textOffset(std::size_t shown) const;
    // The caret position of a shown offset in content (bounds) coordinates, and the shown
    // offset at a point.
    Point pointOf(std::size_t shown) const;
    std::size_t shownOffsetAt(Point content) const;
    bool canEdit() const;
    // A command's moves and edits; whether the command changed the text.
    bool applyCommand(TextCommand command, bool extend);
    // After a move that left the text alone: scrolls the caret into view and marks the lines on
    // which the caret or the selection changed since `before`.
    void selectionMoved(TextEditor::Selection before);
    // After a user edit: tells the delegate and the notification centre when the text changed.
    void edited(bool changed);
    // After anything that moved the caret or changed the text.
    void textDidChange();
    void scrollCaretIntoView();
    // Whether the caret's line had to be scrolled into view.
    bool scrollCaretIntoView(const LineLayout& layout);
    void endEditing();

    TextEditor editor_{true};
    std::weak_ptr<TextViewDelegate> delegate_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Natural;
    double lineSpacing_ = 0;
    EdgeInsets inset_{8, 0, 8, 0};
    bool editable_ = true;
    bool selectable_ = true;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool editing_ = false;
    // The x the caret keeps on moving up and down through lines of other lengths.
    double goalX_ = -1;
    mutable LineLayout lines_;
    // What the lines were laid out from: the editor's revision and whether dots were shown.
    mutable std::uint64_t linesRevision_ = 0;
    mutable bool linesSecure_ = false;
    // The line the caret was last scrolled to: lines are looked for around it first.
    std::size_t caretLine_ = 0;
};

} // namespace ui
