#pragma once

#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextEditor.h"
#include "platform/ui/text/TextFieldDelegate.h"
#include "platform/ui/text/TextInputClient.h"
#include "platform/ui/text/TextInputTraits.h"
#include "platform/ui/views/Control.h"

#include <memory>
#include <string>

namespace ui {

// When a text field shows its left view.
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

// A one-line editable text while it is first responder: a caret and a selection placed by taps,
// drags and keys, the clipboard, undo, the input method's composition at the caret; with a
// placeholder, secure entry and a view at its left edge.
class TextField : public Control, public TextInputClient {
public:
    TextField();
    explicit TextField(Rect frame);
    std::string className() const override { return "TextField"; }

    const std::string& text() const { return editor_.text(); }
    // Replaces the text and any composition, the caret at the end; sends no control event.
    void setText(std::string text);
    std::weak_ptr<TextFieldDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    // The selection (the caret when empty) in UTF-16 units.
    TextRange selectedRange() const { return editor_.selectedRange(); }
    void setSelectedRange(TextRange range);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) {
        placeholder_ = std::move(placeholder);
        setNeedsDisplay();
    }
    // The platform's light grey unless set.
    Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(Color color) {
        placeholderColor_ = color;
        setNeedsDisplay();
    }
    Font font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) {
        textColor_ = color;
        setNeedsDisplay();
    }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) {
        alignment_ = alignment;
        setNeedsDisplay();
    }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure) {
        secure_ = secure;
        setNeedsDisplay();
    }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type);

    std::shared_ptr<View> leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode);

    // The input method's composition, shown at the caret and not part of the text.
    const std::string& markedText() const { return editor_.markedText(); }
    bool isEditing() const { return editing_; }

    // What is drawn and listed: one "•" per character when secure, else the text itself.
    std::string displayedText() const;
    std::string displayedMarkedText() const;
    // The area the text is drawn in, in bounds coordinates: right of the left view when it shows.
    Rect textRect() const;

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool isTextInput() const override { return true; }
    bool becomeFirstResponder() override;
    // Commits any composition first, as the phone's keyboard does.
    bool resignFirstResponder() override;

    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void setMarkedText(const std::string& text) override;
    void unmarkText() override;
    bool hasMarkedText() const override { return !markedText().empty(); }
    bool acceptsInputMethod() const override { return !secure_; }
    // Up and line moves go to the ends of the text.
    void performCommand(TextCommand command, bool extend) override;
    Rect caretRect() const override;

    void touchesBegan(Touch& touch) override;
    void touchesMoved(Touch& touch) override;
    void touchesEnded(Touch& touch) override;

    Size intrinsicContentSize() const override;
    void layoutSubviews() override;

    // What it shows inside its text area: the placeholder, or the text (round dots when secure)
    // with the composition underlined at the caret, the selection highlighted and the caret
    // while editing. A text too long for the field shows its start; while editing it is drawn
    // shifted so that the caret shows with as much text after it as fits. Only what shows is
    // laid out.
    static constexpr Color defaultPlaceholderColor = Color::rgb(199, 199, 205);
    static constexpr Color caretColor = Color::rgb(0, 122, 255);
    static constexpr Color selectionColor = Color::rgb(0, 122, 255, 0.2);
    static constexpr double caretPixels = 2;
    // A secure text's dots, in ems of the font: the font's bullet is a full-width glyph, so they
    // are drawn as round dots at a fixed pitch, as a phone draws them.
    static constexpr double dotPitchEm = 0.6;
    static constexpr double dotDiameterEm = 0.35;
    bool hasOwnContent() const override { return true; }
    void draw(Canvas& canvas) const override;
    void describe(std::string& out) const override;

private:
    // The line as it shows: the part of the displayed text (with the composition) laid out
    // around the caret, and where it is drawn.
    struct Shown {
        double left; // the text area's left, in bounds coordinates
        double room; // its width less the caret's
        double top;  // of the line
        double lineHeight;
        std::size_t start; // byte range of the displayed text laid out (dots when secure)
        std::size_t end;
        std::string text;  // what is laid out, or one dot per character when secure
        std::size_t caret; // the caret's displayed-text offset
        double x;          // where `text` starts
        double width;
    };
    Shown shown(double caretWidth) const;
    // The x of a displayed-text offset, and the displayed-text offset nearest to an x.
    double xOf(const Shown& line, std::size_t offset) const;
    std::size_t offsetAt(const Shown& line, double x) const;
    double caretWidth(double pixelScale) const;
    bool canEdit() const;
    // Sends EditingChanged when a user edit changed the text.
    void edited(bool changed);
    void placeLeftView();
    bool showsLeftView() const;

    TextEditor editor_{false};
    std::weak_ptr<TextFieldDelegate> delegate_;
    std::string placeholder_;
    Color placeholderColor_ = defaultPlaceholderColor;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Natural;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    std::shared_ptr<View> leftView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    bool editing_ = false;
};

} // namespace ui
