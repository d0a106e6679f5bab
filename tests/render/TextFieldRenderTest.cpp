/*
 * Renders a text field in a white window at scale 2 and sorts its pixels by colour into text,
 * placeholder, caret and selection, then checks where each appears as the field is edited,
 * aligned, masked or composed. inkBox gathers the bounding box of the pixels passing one of these
 * colour tests, and pixels turns a rectangle in points into one in pixels at the same scale, so
 * expectations written in points are compared in pixels. Each test gets a new window and field
 * from the fixture, with the shared application reset before and after. Cases looped over one
 * field clear its text first and end editing last, so no state carries from one case to the next.
 */
#include "platform/render/Renderer.h"
#include "platform/render/TreeDump.h"
#include "platform/ui/controllers/Application.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/text/TextMeasurer.h"
#include "platform/ui/views/Window.h"

#include <QColor>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using foundation::Color;
using foundation::Rect;

constexpr double scale = 2;
constexpr Color red = Color::rgb(255, 0, 0);
const Rect fieldFrame{10, 10, 180, 40};

// The field's text is red on white, so each pixel tells what covers it.
bool isText(QColor c) {
    // Red ink blended into white raises green and blue by the same amount, so green == blue with
    // red high keeps the text and its soft edges: a half-covered pixel near (255,128,128) passes,
    // while white (255,255,255) fails on green < 200.
    return c.red() > 200 && c.green() < 200 && c.green() == c.blue();
}
bool isPlaceholder(QColor c) {
    // Needs red equal to green and blue above both, below 250, which rejects white (red 255) and
    // the red text (red above green).
    return c.red() < 250 && c.red() == c.green() && c.blue() > c.red();
}
bool isCaret(QColor c) {
    // An exact match, so only fully covered caret pixels count and blended edge pixels do not.
    return c == QColor(0, 122, 255);
}

// Bounding box, in pixels, of the pixels that pass the test; empty when none.
QRect inkBox(const QImage& image, const std::function<bool(QColor)>& test) {
    // A null QRect united with a 1 x 1 rectangle becomes that rectangle, so the box starts at the
    // first hit and stays empty when no pixel passes.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixelColor(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

QRect pixels(Rect r) {
    // Each edge is rounded on its own; fieldFrame (10, 10, 180, 40) gives (20, 20, 360, 80).
    return QRect(qRound(r.x() * scale), qRound(r.y() * scale), qRound(r.width() * scale),
                 qRound(r.height() * scale));
}

class TextFieldRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::shared().resetForTesting();
        ui::Application::shared().setStatusBarHidden(true);
        window->setBackgroundColor(Color::white());
        field->setTextColor(red);
        window->addSubview(field);
    }
    void TearDown() override {
        window->endEditing(true);
        ui::Application::shared().resetForTesting();
    }

    QImage render() { return renderer.render(*window, scale); }

    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(Rect{0, 0, 200, 60});
    std::shared_ptr<ui::TextField> field = std::make_shared<ui::TextField>(fieldFrame);
    render::Renderer renderer;
};

TEST_F(TextFieldRenderTest, ShowsThePlaceholderTextAndCaretAsTheFieldIsUsed) {
    struct Case {
        std::string name;
        std::function<void(ui::TextField&)> use;
        bool placeholder, text, caret;
    };
    const std::vector<Case> cases = {
        {"empty", [](ui::TextField&) {}, true, false, false},
        {"empty while editing", [](ui::TextField& f) { f.becomeFirstResponder(); }, true, false,
         true},
        {"typed",
         [](ui::TextField& f) {
             f.becomeFirstResponder();
             f.insertText("139");
         },
         false, true, true},
        {"composing",
         [](ui::TextField& f) {
             f.becomeFirstResponder();
             f.setMarkedText("ni");
         },
         false, true, true},
        {"set and not editing", [](ui::TextField& f) { f.setText("139"); }, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The field is shared across cases, so text and placeholder are set again before each use.
        field->setText("");
        field->setPlaceholder("手机号码");
        c.use(*field);
        QImage image = render();
        QRect text = inkBox(image, isText);
        QRect caret = inkBox(image, isCaret);
        EXPECT_EQ(!inkBox(image, isPlaceholder).isEmpty(), c.placeholder);
        EXPECT_EQ(!text.isEmpty(), c.text);
        EXPECT_EQ(!caret.isEmpty(), c.caret);
        if (c.caret) {
            // The caret test matches exact colour only, so this counts its solid columns.
            EXPECT_EQ(caret.width(), 2) << "two pixels wide";
            EXPECT_TRUE(pixels(fieldFrame).contains(caret));
        }
        if (c.text && c.caret) {
            // QRect::right() is the last inked column, so the caret may begin in the column just
            // past it or later.
            EXPECT_GE(caret.left(), text.right()) << "the caret follows the text";
        }
        // Without this the next case would start as first responder, and "empty" and "set and not
        // editing" expect no caret.
        window->endEditing(true);
    }
}

bool isSelection(QColor c) {
    // Blue exactly 255 with red between 150 and 230 rejects white (red 255) and the caret (red 0).
    return c.blue() == 255 && c.red() > 150 && c.red() < 230 && c.green() > c.red();
}

TEST_F(TextFieldRenderTest, HighlightsTheSelectionAndDrawsTheCaretInTheMiddle) {
    field->setFont(ui::Font::systemFont(17));
    field->setText("你好世界");
    ASSERT_TRUE(field->becomeFirstResponder());
    // Starts after the first character and spans two; with 17-point characters the highlight runs
    // from 27 to 61 points, pixels 54 to 122.
    field->setSelectedRange({1, 2});
    QImage image = render();
    QRect selection = inkBox(image, isSelection);
    ASSERT_FALSE(selection.isEmpty());
    EXPECT_TRUE(inkBox(image, isCaret).isEmpty()) << "no caret over a selection";
    // From the end of the first character to the end of the third, 17 points each.
    EXPECT_NEAR(selection.left(), (fieldFrame.x() + 17) * scale, 2);
    EXPECT_NEAR(selection.right(), (fieldFrame.x() + 51) * scale, 2);

    // Collapses the selection to a caret after the second character, at 10 + 34 = 44 points, where
    // the composition "ni" is inserted.
    field->setSelectedRange({2, 0});
    field->setMarkedText("ni");
    image = render();
    QRect caret = inkBox(image, isCaret);
    ASSERT_FALSE(caret.isEmpty());
    double ni = ui::TextMeasurer::shared().size("ni", {field->font()}).width;
    EXPECT_NEAR(caret.left(), (fieldFrame.x() + 34 + ni) * scale, 2)
        << "the caret at the end of the composition";
    QRect text = inkBox(image, isText);
    // The two characters after the composition end at 10 + 68 points plus the width of "ni"; the
    // tolerance is wider here than for the caret.
    EXPECT_NEAR(text.right(), (fieldFrame.x() + 68 + ni) * scale, 6)
        << "the text after the composition moved on";
}

TEST_F(TextFieldRenderTest, AlignsShortTextAndKeepsTheEndOfLongTextInView) {
    auto icon = std::make_shared<ui::View>(Rect{0, 0, 30, 30});
    icon->setBackgroundColor(Color::rgb(0, 200, 0));
    field->setLeftView(icon);
    field->setLeftViewMode(ui::TextFieldViewMode::Always);
    // The 30-point left view takes the field's left side, leaving 150 of its 180 points; this
    // gives pixels (80, 20, 300, 80).
    const QRect area = pixels({fieldFrame.x() + 30, fieldFrame.y(), 150, 40});
    struct Case {
        std::string name;
        std::string text;
        ui::TextAlignment alignment;
        // Where the text's ink starts and ends, as fractions of the text area's width.
        double minStart, maxStart, minEnd, maxEnd;
    };
    const std::vector<Case> cases = {
        {"left", "13", ui::TextAlignment::Left, 0, 0.05, 0, 0.3},
        {"centre", "13", ui::TextAlignment::Center, 0.3, 0.5, 0.5, 0.7},
        {"right", "13", ui::TextAlignment::Right, 0.7, 1, 0.9, 1},
        {"too long, left", "139123456781391234567813912345678", ui::TextAlignment::Left, 0, 0.02,
         0.9, 1},
        {"too long, centred", "139123456781391234567813912345678", ui::TextAlignment::Center, 0,
         0.02, 0.9, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText("");
        field->setTextAlignment(c.alignment);
        ASSERT_TRUE(field->becomeFirstResponder());
        field->insertText(c.text);
        QImage image = render();
        QRect text = inkBox(image, isText);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(area.contains(text)) << "clipped to the text area, clear of the left view";
        double start = double(text.left() - area.left()) / area.width();
        // Adding one makes the end exclusive: ink from pixel 80 through 139 gives start 0 and end
        // 60 / 300 = 0.2.
        double end = double(text.right() + 1 - area.left()) / area.width();
        EXPECT_GE(start, c.minStart);
        EXPECT_LE(start, c.maxStart);
        EXPECT_GE(end, c.minEnd);
        EXPECT_LE(end, c.maxEnd);
        QRect caret = inkBox(image, isCaret);
        EXPECT_TRUE(area.contains(caret)) << "the caret stays in view";
        // Field corner (20, 20) plus (4, 40) is pixel (24, 60), point (12, 30), which must be the
        // left view's green.
        EXPECT_TRUE(image.pixelColor(pixels(fieldFrame).topLeft() + QPoint(4, 40)) ==
                    QColor(0, 200, 0))
            << "the left view shows";
        window->endEditing(true);
    }
}

TEST_F(TextFieldRenderTest, LongTextShowsItsStartOnceEditingEnds) {
    const std::string text = "1391234567813912345678139123456789";
    const std::string start = text.substr(0, 8);
    struct Case {
        std::string name;
        ui::TextAlignment alignment;
        bool secure;
    };
    const std::vector<Case> cases = {
        {"left", ui::TextAlignment::Left, false},
        {"right", ui::TextAlignment::Right, false},
        {"secure", ui::TextAlignment::Left, true},
    };
    // The width of the first eight characters in the field's font fixes the part of the field that
    // is compared.
    double width = ui::TextMeasurer::shared().size(start, {field->font()}).width;
    const QRect shown = pixels({fieldFrame.x(), fieldFrame.y(), width, fieldFrame.height()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setTextAlignment(ui::TextAlignment::Left);
        field->setSecureTextEntry(c.secure);
        // The reference is the bare start of the text, left-aligned, drawn with the same masking
        // as the case.
        field->setText(start);
        QImage expected = render().copy(shown);
        field->setTextAlignment(c.alignment);
        field->setText("");
        ASSERT_TRUE(field->becomeFirstResponder());
        field->insertText(text);
        // After editing ends, the long text, whatever its alignment, must show the same pixels
        // over that width as the reference.
        window->endEditing(true);
        EXPECT_EQ(render().copy(shown), expected);
    }
}

TEST_F(TextFieldRenderTest, UnderlinesTheCompositionOnly) {
    ui::TextMeasurer& measurer = ui::TextMeasurer::shared();
    double lineHeight = measurer.lineHeight(field->font());
    // The bottom point of the line box, below the letters of "ni".
    int row =
        qRound((fieldFrame.y() + (fieldFrame.height() - lineHeight) / 2 + lineHeight - 1) * scale);
    auto redInRow = [&](const QImage& image) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x) {
            count += isText(image.pixelColor(x, row)) ? 1 : 0;
        }
        return count;
    };
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("ni");
    // Committed text leaves that row clear, so any red found later is the composition's underline.
    EXPECT_EQ(redInRow(render()), 0);
    field->setText("");
    field->setMarkedText("ni");
    double width = measurer.size("ni", {field->font()}).width;
    // The underline must cover the composition's width in pixels, less one for rounding.
    EXPECT_GE(redInRow(render()), qRound(width * scale) - 1);
}

TEST_F(TextFieldRenderTest, SecureTextNeverShows) {
    field->setSecureTextEntry(true);
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("abc");
    QImage first = render().copy();
    field->setText("");
    field->insertText("xyz");
    QImage second = render().copy();
    // "abc" and "xyz" must give identical images, so the dots carry nothing of the characters but
    // their count.
    EXPECT_TRUE(first == second) << "only as many dots as characters";
    // Three small round dots, closer together than full-width bullets would be.
    const QRect dots = inkBox(first, isText);
    // One em in pixels; three dots must stay under 2.1 em wide and half an em high.
    const double em = field->font().pointSize * scale;
    EXPECT_FALSE(dots.isEmpty());
    EXPECT_LT(dots.width(), 3 * 0.7 * em);
    EXPECT_LT(dots.height(), 0.5 * em);

    field->setSecureTextEntry(false);
    // Turning masking off must change what is drawn.
    EXPECT_FALSE(render() == second);
}

TEST_F(TextFieldRenderTest, TheTreeShowsTheTextMaskedOrThePlaceholder) {
    struct Case {
        std::string name;
        std::string text, placeholder;
        bool secure;
        std::string line;
    };
    // The secure case expects one bullet for each of its four characters, and the quoted case a
    // quote escaped with a backslash.
    const std::vector<Case> cases = {
        {"text", "13912345678", "手机号码", false, "TextField (10,10,180,40) text=\"13912345678\""},
        {"placeholder", "", "手机号码", false, "TextField (10,10,180,40) placeholder=\"手机号码\""},
        {"secure", "pw\"1", "密码", true, "TextField (10,10,180,40) text=\"••••\""},
        {"quoted", "a\"b", "", false, "TextField (10,10,180,40) text=\"a\\\"b\""},
        {"nothing", "", "", false, "TextField (10,10,180,40)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText(c.text);
        field->setPlaceholder(c.placeholder);
        field->setSecureTextEntry(c.secure);
        std::string dump = render::dumpTree(*window);
        // The newline on each side and the two-space indent make the match a whole line one level
        // below the window.
        EXPECT_NE(dump.find("\n  " + c.line + "\n"), std::string::npos) << dump;
        if (c.secure) {
            // When masked, the raw text must appear nowhere in the dump.
            EXPECT_EQ(dump.find(c.text), std::string::npos) << dump;
        }
    }
}

} // namespace
