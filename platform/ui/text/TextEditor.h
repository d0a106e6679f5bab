#pragma once

#include "platform/foundation/TextBreaks.h"
#include "platform/ui/text/TextInputClient.h"
#include "platform/ui/text/TextInputTraits.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// A text being edited, shared by the text field and the text view: the caret and the selection
// between user-perceived characters, the input method's composition at the caret, and undo.
// Offsets are bytes of the UTF-8 text.
class TextEditor {
public:
    struct Selection {
        std::size_t anchor = 0;
        std::size_t caret = 0;
        std::size_t start() const { return anchor < caret ? anchor : caret; }
        std::size_t end() const { return anchor < caret ? caret : anchor; }
        bool empty() const { return anchor == caret; }
        friend bool operator==(const Selection&, const Selection&) = default;
    };
    // Asked before every change a person makes: the range replaced and its replacement.
    using ShouldChange = std::function<bool(TextRange range, const std::string& replacement)>;
    enum class Unit { Character, Word, Document };
    // The undo history keeps at most this many steps, as Chromium's editing does, and this many
    // bytes of text; the oldest steps go first.
    static constexpr std::size_t kMaxUndoSteps = 1000;
    static constexpr std::size_t kMaxUndoBytes = 16 * 1024 * 1024;
    // A paste longer than this is refused whole: a text view lays this much out for its first
    // frame in well under a second, twelve times as much takes six seconds or more. The owner
    // shows the refusal's tip for tipSeconds: pasteTooLongTip, or pasteNotDigitsTip for a number
    // pad.
    static constexpr std::size_t kMaxPasteBytes = 4 * 1024 * 1024;
    static constexpr const char* pasteTooLongTip = "粘贴的内容过长";
    static constexpr const char* pasteNotDigitsTip = "只能粘贴数字";
    static constexpr double tipSeconds = 1.5;

    explicit TextEditor(bool multiline) : multiline_(multiline) {}

    const std::string& text() const { return text_; }
    // Replaces the text as the program does: no question asked, the caret at the end, the
    // composition and the history gone.
    void setText(std::string text);
    void setShouldChange(ShouldChange shouldChange) { shouldChange_ = std::move(shouldChange); }
    // Told the tip to show when a paste is refused.
    void setPasteRefused(std::function<void(const char* tip)> refused) {
        pasteRefused_ = std::move(refused);
    }
    // Typed and pasted text keeps only what this keyboard's keys could type; a number pad
    // refuses a paste holding anything but digits whole.
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }

    Selection selection() const { return selection_; }
    TextRange selectedRange() const;
    std::string selectedText() const;
    // Both ends are moved back to character boundaries. Moving the caret ends a composition.
    void select(std::size_t anchor, std::size_t caret);
    void moveCaret(std::size_t offset, bool extend);
    // Left/right by one unit; without `extend` a selection collapses to its end that way.
    void move(Unit unit, bool forward, bool extend);
    void selectAll() { select(0, text_.size()); }
    void selectWord(std::size_t offset);
    // The text between the line breaks around the offset.
    void selectLine(std::size_t offset);

    // What a person types or pastes, replacing the selection; false when nothing changed.
    bool insert(const std::string& text);
    // The same as one step of its own, never joined to typing; refused past kMaxPasteBytes.
    bool paste(const std::string& text);
    // Removes the selection, else the character before / after the caret (or, while composing,
    // the composition's last character).
    bool deleteBackward();
    bool deleteForward();

    // A command's moves by character, word and document, select-all, delete, the clipboard
    // (nothing is copied from a secure text) and undo; the owner turns its line moves into these
    // or into moveCaret first. True when the text changed.
    bool perform(TextCommand command, bool extend, bool secure);

    // A finger or the mouse going down at / dragging to a caret offset: places the caret (with
    // `extend`, moves the selection's end), a second press at the same place soon after selects
    // the word there and a third the line (the paragraph, in a multi-line text), and a drag
    // selects from where it went down.
    void pointerDown(std::size_t offset, double time, bool extend);
    void pointerMoved(std::size_t offset);

    const std::string& markedText() const { return marked_; }
    // The composition at the caret; it replaces the selection when it starts. Empty cancels it.
    void setMarkedText(const std::string& text);
    // Keeps the composition as typed text.
    bool commitMarkedText();
    // The text with the composition at the caret (where it starts in this text).
    std::string displayText() const;
    // Grows with every change of the text or the composition, so that what is made of the
    // displayed text can be kept until it changes.
    std::uint64_t revision() const { return revision_; }

    bool undo();
    bool redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Bytes of text the undo and redo history keeps.
    std::size_t historyBytes() const;

    // What `type`'s keys could type of `text`.
    static std::string acceptedBy(KeyboardType type, const std::string& text);

private:
    struct Change {
        std::size_t start;
        std::string removed;
        std::string inserted;
        Selection before;
        Selection after;
    };
    enum class Kind { Typing, Other };
    // Replaces [start, end) after asking; records it for undo unless it is an undo itself.
    bool replace(std::size_t start, std::size_t end, const std::string& text, Kind kind,
                 std::vector<Change>* history);
    bool apply(Change change, bool reverse);
    // Drops the oldest undo steps past the bounds.
    void trimHistory();
    std::string cleaned(const std::string& text) const;
    std::size_t floor(std::size_t offset) const;
    // The boundaries of the text as it is now.
    foundation::TextBreaks& breaks() const;
    void textChanged();
    void setMarked(std::string marked);

    std::string text_;
    std::string marked_;
    std::uint64_t revision_ = 0;
    mutable std::unique_ptr<foundation::TextBreaks> breaks_;
    Selection selection_;
    bool multiline_;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ShouldChange shouldChange_;
    std::function<void(const char* tip)> pasteRefused_;
    std::vector<Change> undo_;
    std::vector<Change> redo_;
    // Whether the next typed text joins the last undo step.
    bool typingOpen_ = false;
    double lastPress_ = -1;
    std::size_t lastPressOffset_ = 0;
    // Presses in a row at one place, up to three.
    int presses_ = 0;
};

} // namespace ui
