// Arbitrary bytes as a sequence of edits a person makes in a text view and a one-line field:
// typing odd Unicode, deleting, moving the caret by character, word and line, selecting, the
// clipboard, undo and redo, an input method's composition, taps and drags, laid out and drawn at
// a width. After every step the selection lies within the text, the caret is somewhere, and the
// text, the composition and what is shown are valid UTF-8.
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Utf16.h"
#include "platform/render/Renderer.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/Clipboard.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextView.h"
#include "platform/ui/views/Window.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool validUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80         ? 1
                             : (c >> 5) == 6  ? 2
                             : (c >> 4) == 14 ? 3
                             : (c >> 3) == 30 ? 4
                                              : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        constexpr std::array<char32_t, 5> least = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Pieces of text a person or an input method may hand over.
constexpr std::array<const char*, 20> pieces = {
    "a",
    "好",
    " ",
    "word",
    "e\u0301",
    "\u0301",
    "\u200d",
    "👍🏽",
    "👨\u200d👩\u200d👧",
    "🇨🇳",
    "\n",
    "\r\n",
    "\u2028",
    "\u202e",
    "مرحبا",
    "\ufeff",
    "\t",
    "\u1100\u1161\u11a8",
    "🏴\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F",
    "。",
};

// The input, read a byte at a time; zeros once it ends.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool done() const { return at >= size; }
    unsigned byte() { return at < size ? data[at++] : 0; }
};

// A piece repeated: up to 600 times, enough for a cluster past its bound.
std::string textFrom(Reader& in) {
    std::string piece = pieces[in.byte() % pieces.size()];
    unsigned count = in.byte();
    std::size_t times = count < 240 ? count % 4 + 1 : (count - 239) * 40;
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// The two inputs on a screen, drawn at scale 1; made afresh for each input, with an empty
// clipboard and the run loop's clock at its start, so that a finding replays from its input alone.
struct Screen {
    Screen() {
        foundation::RunLoop::main().reset();
        foundation::RunLoop::main().useManualClock();
        ui::Application::shared().resetForTesting();
        ui::Clipboard::general().setText({});
        view->setFont(ui::Font::systemFont(17));
        window->addSubview(view);
        window->addSubview(field);
    }
    std::shared_ptr<ui::Window> window =
        std::make_shared<ui::Window>(foundation::Rect{0, 0, 375, 667});
    std::shared_ptr<ui::TextView> view =
        std::make_shared<ui::TextView>(foundation::Rect{0, 0, 375, 400});
    std::shared_ptr<ui::TextField> field =
        std::make_shared<ui::TextField>(foundation::Rect{0, 420, 375, 44});
    render::Renderer renderer;
    double time = 0;
};

template <class Input> void checkInput(const Input& input) {
    const std::string& text = input.text();
    check(validUtf8(text));
    check(validUtf8(input.displayedText()));
    check(validUtf8(input.markedText()));
    ui::TextRange range = input.selectedRange();
    check(range.location + range.length <= foundation::utf16Length(text));
    foundation::Rect caret = input.caretRect();
    check(std::isfinite(caret.x()) && std::isfinite(caret.y()));
}

// One step on the input that is first responder.
void step(Screen& s, ui::View& input, ui::TextInputClient& client, Reader& in) {
    unsigned op = in.byte();
    bool extend = (op & 0x80) != 0;
    using ui::TextCommand;
    switch (op % 16) {
    case 0:
    case 1:
        client.insertText(textFrom(in));
        break;
    case 2:
        client.deleteBackward();
        break;
    case 3: {
        constexpr std::array<TextCommand, 10> moves = {
            TextCommand::Left,       TextCommand::Right,   TextCommand::WordLeft,
            TextCommand::WordRight,  TextCommand::Up,      TextCommand::Down,
            TextCommand::LineStart,  TextCommand::LineEnd, TextCommand::DocumentStart,
            TextCommand::DocumentEnd};
        client.performCommand(moves[in.byte() % moves.size()], extend);
        break;
    }
    case 4: {
        constexpr std::array<TextCommand, 7> edits = {TextCommand::SelectAll,    TextCommand::Copy,
                                                      TextCommand::Cut,          TextCommand::Paste,
                                                      TextCommand::Undo,         TextCommand::Redo,
                                                      TextCommand::DeleteForward};
        client.performCommand(edits[in.byte() % edits.size()], extend);
        break;
    }
    case 5:
        client.setMarkedText(textFrom(in));
        break;
    case 6:
        client.unmarkText();
        break;
    case 7:
        ui::Clipboard::general().setText(textFrom(in));
        break;
    case 8:
    case 9: {
        foundation::Rect frame = input.frame();
        foundation::Point at{frame.x() + in.byte() * frame.width() / 255,
                             frame.y() + in.byte() * frame.height() / 255};
        // Two taps soon after each other at one place select a word.
        double time = s.time += in.byte() % 2 == 0 ? 0.2 : 1;
        s.window->sendTouch(at, ui::TouchPhase::Began, time);
        if (op % 16 == 9) {
            at.x = frame.x() + in.byte() * frame.width() / 255;
            s.window->sendTouch(at, ui::TouchPhase::Moved, time + 0.05);
        }
        s.window->sendTouch(at, ui::TouchPhase::Ended, time + 0.1);
        break;
    }
    case 10: {
        double width = 20 + in.byte() * 2;
        foundation::Rect frame = input.frame();
        input.setFrame({frame.x(), frame.y(), width, frame.height()});
        break;
    }
    case 11:
        s.view->setSecureTextEntry(!s.view->isSecureTextEntry());
        s.field->setSecureTextEntry(!s.field->isSecureTextEntry());
        break;
    default:
        client.insertText(pieces[op % pieces.size()]);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Screen s;
    Reader in{data, size};
    // The first byte's low bit picks the input the steps begin in; 0xFF switches to the other.
    bool inView = in.byte() % 2 == 0;
    for (int steps = 0; !in.done() && steps < 200; ++steps) {
        ui::View& input = inView ? static_cast<ui::View&>(*s.view) : *s.field;
        ui::TextInputClient& client =
            inView ? static_cast<ui::TextInputClient&>(*s.view) : *s.field;
        if (!input.isFirstResponder()) {
            input.becomeFirstResponder();
        }
        if (in.data[in.at] == 0xFF) {
            ++in.at;
            inView = !inView;
            continue;
        }
        step(s, input, client, in);
        s.window->layoutIfNeeded();
        checkInput(*s.view);
        checkInput(*s.field);
    }
    s.renderer.render(*s.window, 1);
    s.window->endEditing(true);
    // Lets the animations and tips started end.
    foundation::RunLoop::main().advance(5);
    return 0;
}
