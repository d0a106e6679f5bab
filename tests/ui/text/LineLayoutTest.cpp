#include "platform/ui/text/LineLayout.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A letter carrying `accents` combining acute accents: one user-perceived character.
std::string accented(std::size_t accents) {
    std::string text = "a";
    for (std::size_t i = 0; i < accents; ++i) {
        text += "\u0301";
    }
    return text;
}

// A long Chinese text in paragraphs, one paragraph longer than a piece, and one with a character
// longer than the bound on clusters.
std::string article() {
    const std::string sentence =
        "今天天气很好，我们一起去公园散步。Walk 👍🏽 e\u0301 ";
    std::string text;
    for (int paragraph = 0; paragraph < 12; ++paragraph) {
        for (int i = 0; i < (paragraph == 5 ? 60 : 4); ++i) {
            text += sentence;
        }
        if (paragraph == 9) {
            text += accented(700) + " 好";
        }
        text += paragraph == 7 ? "\n\n" : "\n";
    }
    return text;
}

struct Starts {
    std::vector<std::size_t> starts;
    friend bool operator==(const Starts&, const Starts&) = default;
};

Starts startsOf(const ui::LineLayout& layout) {
    Starts s;
    for (const ui::TextLine& line : layout.lines()) {
        s.starts.push_back(line.start);
    }
    return s;
}

TEST(LineLayoutTest, AnEditedTextHasTheLinesOfTheSameTextLaidOutAfresh) {
    struct Edit {
        std::string name;
        std::size_t at;
        std::size_t removed;
        std::string inserted;
    };
    const std::string text = article();
    const std::vector<Edit> edits = {
        {"typing at the end", text.size(), 0, "好"},
        {"typing at the start", 0, 0, "好"},
        {"typing in the middle of the long paragraph", text.size() / 2, 0, "中"},
        {"a line break in the middle", 300, 0, "\n"},
        {"joining two paragraphs", text.find('\n'), 1, ""},
        {"deleting a long stretch", 100, 4000, ""},
        {"pasting many lines", 500, 0, "一\n二\n\n三"},
        {"a word that fits the line before", 200, 0, " a "},
        {"everything removed", 0, text.size(), ""},
        {"a final line break", text.size(), 0, "\n"},
        {"an accent more on the long character", text.find("a\u0301") + 1, 0, "\u0301"},
        {"the long character's first accents removed", text.find("a\u0301") + 1, 600, ""},
    };
    ui::TextStyle style{ui::Font::systemFont(17), 300, 0, 3};
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        std::string edited = text;
        // Keep the edit on code points.
        std::size_t at = e.at;
        while (at < edited.size() && (static_cast<unsigned char>(edited[at]) & 0xC0) == 0x80) {
            ++at;
        }
        std::size_t end = std::min(at + e.removed, edited.size());
        while (end < edited.size() && (static_cast<unsigned char>(edited[end]) & 0xC0) == 0x80) {
            ++end;
        }
        edited.replace(at, end - at, e.inserted);

        ui::LineLayout incremental;
        incremental.setStyle(style);
        incremental.update(text);
        incremental.update(edited);
        ui::LineLayout fresh;
        fresh.setStyle(style);
        fresh.update(edited);
        EXPECT_EQ(startsOf(incremental), startsOf(fresh));
        EXPECT_DOUBLE_EQ(incremental.height(), fresh.height());
        ASSERT_EQ(incremental.lines().size(), fresh.lines().size());
        for (std::size_t i = 0; i < fresh.lines().size(); ++i) {
            EXPECT_EQ(incremental.lines()[i].text, fresh.lines()[i].text) << "line " << i;
        }
    }
}

TEST(LineLayoutTest, ACharacterPastTheBoundIsLaidOutInPiecesEachEndingItsLine) {
    // Four pieces of the letter and its 1,000 accents (two bytes each), the last one followed
    // on its line by the rest of the paragraph.
    const std::string text = "ab " + accented(1000) + " cd";
    ui::LineLayout layout;
    layout.setStyle({ui::Font::systemFont(17), 300});
    layout.update(text);
    EXPECT_EQ(startsOf(layout), (Starts{{0, 3 + 511, 3 + 1023, 3 + 1535}}));
    EXPECT_EQ(layout.lines().back().text, text.substr(3 + 1535));
}

// The line of an offset looked for around a line is the line found from the start, whether the
// line given is that one, one beside it, or far away, for every offset up to past the end.
TEST(LineLayoutTest, TheLineOfAnOffsetIsTheSameLookedForAroundAnyLine) {
    ui::LineLayout layout;
    layout.setStyle({ui::Font::systemFont(17), 300});
    const std::string text = article();
    layout.update(text);
    const std::size_t last = layout.lines().size() - 1;
    for (std::size_t offset = 0; offset <= text.size() + 1; ++offset) {
        const std::size_t line = layout.lineOf(offset);
        for (std::size_t near :
             {line, line + 1, line > 0 ? line - 1 : 0, std::size_t{0}, last, last + 5}) {
            ASSERT_EQ(layout.lineOf(offset, near), line) << offset << " near " << near;
        }
    }
}

} // namespace
