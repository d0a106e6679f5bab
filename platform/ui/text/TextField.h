#pragma once

#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextInputClient.h"
#include "platform/ui/views/Control.h"

#include <memory>
#include <string>

namespace ui {

// When a text field shows its left view.
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

// The kind of keyboard a text input asks for.
enum class KeyboardType { Default, ASCIICapable, NumberPad, PhonePad, DecimalPad, EmailAddress };

// A one-line editable text: typed at the end while it is first responder, with a placeholder,
// secure entry and a view at its left edge.
class TextField : public Control, public TextInputClient {
public:
    TextField();
    explicit TextField(Rect frame);
    std::string className() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    // Replaces the text and any composition; sends no control event.
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
    Font font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure) { secure_ = secure; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }

    std::shared_ptr<View> leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode);

    // The input method's composition, shown after the text and not part of it.
    const std::string& markedText() const { return markedText_; }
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
    bool acceptsInputMethod() const override { return !secure_; }

    Size intrinsicContentSize() const override;
    void layoutSubviews() override;

    // What it shows inside its text area: the placeholder, or the text (round dots when secure)
    // with the composition underlined after it, and the caret at the end while editing. A text
    // too long for the field is drawn pushed left so that its end shows; only that end is laid
    // out.
    static constexpr Color placeholderColor = Color::rgb(199, 199, 205);
    static constexpr Color caretColor = Color::rgb(0, 122, 255);
    static constexpr double caretPixels = 2;
    bool hasOwnContent() const override { return true; }
    void draw(Canvas& canvas) const override;
    void describe(std::string& out) const override;

private:
    bool canEdit() const;
    // Sets the text after a user edit, sending EditingChanged when it changed.
    void editText(std::string text);
    void placeLeftView();
    bool showsLeftView() const;

    std::string text_;
    std::string markedText_;
    std::string placeholder_;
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
