/*
 * Tests the table content editor, where each row pairs a picture button with a text area. A row is
 * added only when every row has its picture, and the table scrolls to a new row after a delay.
 * Each row keeps its own text and height across cell reuse and grows with its text, while the
 * bottom bar rides on the keyboard. A popped editor must be freed. Helpers fill rows through the
 * real picker, and every pick waits in PublishFixture's pickInPicker. A resting row is 294 points:
 * a 218-point picture button plus a 76-point text area.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/text/Keyboard.h"
#include "publish/QRVReleaseContentCell.h"
#include "publish/QRVReleasePublickContentVC.h"
#include "tests/publish/PublishFixture.h"

#include <string>

namespace {

using Editor = QRVReleasePublickContentVC;

const ui::Color kGrey = ui::Color::grey(136);

class TableContentEditorTest : public publishtest::PublishFixture {
protected:
    std::shared_ptr<ui::TableView> table(Editor& editor) { return editor.contentTabView(); }
    // The cell of a row on screen, or null.
    std::shared_ptr<QRVReleaseContentCell> cellOf(Editor& editor, int row) {
        // The cast trusts that every row's cell is a QRVReleaseContentCell; the result is null
        // when the row is off screen.
        return std::static_pointer_cast<QRVReleaseContentCell>(
            table(editor)->cellForRowAtIndexPath({0, row}));
    }
    // Brings the row to the top of the table and returns its cell.
    std::shared_ptr<QRVReleaseContentCell> showRow(Editor& editor, int row) {
        auto tab = table(editor);
        // The scroll runs without animation, so the row's cell exists as soon as this returns.
        tab->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Top, false);
        settle(0);
        auto cell = cellOf(editor, row);
        EXPECT_TRUE(cell) << "row " << row << " is on screen";
        return cell;
    }
    void pickFor(const std::shared_ptr<Editor>& editor, int row, int place) {
        // The tap goes to whichever cell shows the row now, which matters once cells are reused.
        tap(showRow(*editor, row)->commentImageViewBtn());
        pickInPicker(presentedPicker(), {place});
    }
    // Rows, each with its picture, the newest on screen.
    std::shared_ptr<Editor> openWithRows(int rows) {
        auto editor = open<Editor>();
        for (int row = 0; row < rows; ++row) {
            // row % kPictures cycles through the ten pictures, so row 10 reuses picture 0.
            pickFor(editor, row, row % kPictures);
            // There is no add after the last pick, so every row ends with a picture.
            if (row + 1 < rows) {
                tap(editor->addImageBtn());
            }
        }
        settle();
        return editor;
    }
    // The alert counts as shown while its backImageView exists.
    bool alertShown(Editor& editor) { return editor.alertViews()->backImageView() != nullptr; }
    double rowHeight(Editor& editor, int row) {
        return table(editor)->rectForRowAtIndexPath({0, row}).height();
    }
    // The height the cell's text needs beyond the resting text area.
    static double overflowOf(QRVReleaseContentCell& cell) {
        auto text = cell.commentTextView();
        // For example, text that needs 110 points overflows the 76-point area by 34, and its row
        // then measures 328.
        return std::max(text->sizeThatFits(text->bounds().size).height - 76, 0.0);
    }
    ui::Rect barInWindow(Editor& editor) {
        auto bar = editor.bottomToolBar();
        return bar->convertRectToView(bar->bounds(), nullptr);
    }
};

TEST_F(TableContentEditorTest, OpensWithOneEmptyRowAboveTheBar) {
    auto editor = open<Editor>();
    EXPECT_EQ(editor->title(), "填写内容");
    EXPECT_EQ(table(*editor)->numberOfRowsInSection(0), 1);
    EXPECT_EQ(table(*editor)->frame().height(), 539);
    auto cell = cellOf(*editor, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->cell_row(), 0);
    // 294 is the 218-point picture button plus the 76-point text area.
    EXPECT_EQ(cell->frame(), (ui::Rect{0, 0, 375, 294}));
    EXPECT_EQ(cell->commentImageViewBtn()->frame().height(), 218);
    EXPECT_EQ(cell->commentTextView()->frame().height(), 76);
    EXPECT_EQ(cell->commentTextView()->text(), "添加一段文字");
    EXPECT_EQ(cell->commentTextView()->textColor(), kGrey);
    EXPECT_FALSE(cell->commentImageViewBtn()->addPhotoView()->isHidden());
    EXPECT_EQ(editor->bottomToolBar()->frame().height(), 64);
    EXPECT_EQ(editor->bottomToolBar()->rightBtn()->currentTitle(), "保存");
    EXPECT_EQ(editor->addImageBtn()->frame(), (ui::Rect{20, 20, 24, 24}));
    EXPECT_EQ(editor->promptImageView()->frame(), (ui::Rect{55, 14.5, 90, 35}));
    EXPECT_TRUE(editor->choseImageArr().empty());
    snapshot("table_content_editor");
}

TEST_F(TableContentEditorTest, ARowIsAddedOnlyWhenEveryRowHasItsPicture) {
    struct Step {
        const char* what;
        int pickRow; // -1: tap the add button instead
        int rows;
        bool alert;
    };
    const std::vector<Step> steps = {
        {"add before any picture", -1, 1, true},
        {"pick for row 0", 0, 1, false},
        {"pick again for row 0", 0, 1, false},
        {"add", -1, 2, false},
        {"add while row 1 has none", -1, 2, true},
        {"pick for row 1", 1, 2, false},
        {"add", -1, 3, false},
    };
    auto editor = open<Editor>();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.pickRow >= 0) {
            // The place is the chosen count plus 3, so each pick takes a different picture;
            // picking for row 0 again replaces its picture and the count stays at 1.
            pickFor(editor, step.pickRow, static_cast<int>(editor->choseImageArr().size()) + 3);
        } else {
            tap(editor->addImageBtn());
        }
        EXPECT_EQ(table(*editor)->numberOfRowsInSection(0), step.rows);
        // contentCellNum is always one less than the row count in these steps.
        EXPECT_EQ(editor->contentCellNum(), step.rows - 1);
        EXPECT_EQ(alertShown(*editor), step.alert);
        // The alert is dismissed before the next step, so an open alert cannot block the add
        // button.
        if (step.alert) {
            settle();
            tap(editor->alertViews()->rightBtn());
            settle();
            EXPECT_FALSE(alertShown(*editor));
        }
    }
    ASSERT_EQ(editor->choseImageArr().size(), 2u);
    for (int row = 0; row < 2; ++row) {
        auto cell = showRow(*editor, row);
        // Each row's photo is the entry at the same index in choseImageArr.
        EXPECT_EQ(cell->commentImageViewBtn()->photoImageView()->image(),
                  editor->choseImageArr()[row]);
        EXPECT_TRUE(cell->commentImageViewBtn()->addPhotoView()->isHidden());
    }
    // Row 2 was added with no picture, so its cell must show the prompt even if it was reused.
    auto newest = showRow(*editor, 2);
    EXPECT_FALSE(newest->commentImageViewBtn()->addPhotoView()->isHidden())
        << "a reused cell shows the prompt for the row without picture";
    EXPECT_TRUE(newest->commentImageViewBtn()->photoImageView()->isHidden());
}

TEST_F(TableContentEditorTest, ANewRowComesToTheBottomOfTheTableAMomentLater) {
    auto editor = open<Editor>();
    pickFor(editor, 0, 0);
    // touch leaves the clock where it is, so the delayed scroll is still pending.
    touch(editor->addImageBtn());
    window()->layoutIfNeeded();
    EXPECT_EQ(table(*editor)->contentOffset().y, 0);
    // Advances to 0.01 before the delay ends, and the offset must still be 0.
    foundation::RunLoop::main().advance(Editor::kScrollDelay - 0.01);
    EXPECT_EQ(table(*editor)->contentOffset().y, 0);
    settle();
    // After the delay, row 1's bottom meets the table's bottom: 2 * 294 = 588, minus the 539-point
    // table, gives 49.
    EXPECT_DOUBLE_EQ(table(*editor)->contentOffset().y, 2 * 294 - 539);
}

TEST_F(TableContentEditorTest, APickCountsForTheRowTheReusedCellShowsNow) {
    // Eight rows of 294 points are far taller than the 539-point table, so cells get reused.
    auto editor = openWithRows(8);
    auto first = editor->choseImageArr();
    // The cell is taken before pickFor shows row 6 again; the later check expects that same cell
    // to hold the new picture.
    auto cell = showRow(*editor, 6);
    // Picture 9 differs from row 6's earlier picture 6 (6 % 10).
    pickFor(editor, 6, 9);
    ASSERT_EQ(editor->choseImageArr().size(), 8u);
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(editor->choseImageArr()[row] != first[row], row == 6) << row;
    }
    EXPECT_EQ(cell->commentImageViewBtn()->photoImageView()->image(), editor->choseImageArr()[6]);
    EXPECT_FALSE(presentedPicker()) << "one tap presents one picker";
}

TEST_F(TableContentEditorTest, TypingIntoManyRowsAndScrollingKeepsEveryTextInItsRow) {
    constexpr int kRows = 12;
    auto editor = openWithRows(kRows);
    auto textFor = [](int row) {
        std::string text = "第" + std::to_string(row) + "段";
        // row % 4 * 2 extra lines: for example, row 3 and row 7 each get 6 extra lines, while row
        // 4 gets none.
        for (int line = 0; line < row % 4 * 2; ++line) {
            text += "\n行";
        }
        return text;
    };
    for (int row = 0; row < kRows; ++row) {
        // Row 5 is never typed into, to check the placeholder and the nullopt for a row without
        // text.
        if (row == 5) {
            continue; // stays empty
        }
        auto text = showRow(*editor, row)->commentTextView();
        tap(text);
        ASSERT_TRUE(text->isFirstResponder());
        text->insertText(textFor(row));
        // Rows 0, 3, 6 and 9 end editing with return; the others are scrolled away while still
        // being edited.
        if (row % 3 == 0) {
            text->insertText("\n"); // the return key ends editing
        } else if (row + 1 < kRows) {
            showRow(*editor, row + 1); // scrolled away while still editing
        }
        settle();
    }
    window()->endEditing(true);
    settle();
    // Two passes, one upward and one downward, bring reused cells in from both directions.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "upwards" : "downwards");
        for (int i = 0; i < kRows; ++i) {
            const int row = pass == 0 ? kRows - 1 - i : i;
            auto cell = showRow(*editor, row);
            EXPECT_EQ(cell->cell_row(), row);
            EXPECT_EQ(cell->commentTextView()->text(), row == 5 ? "添加一段文字" : textFor(row))
                << row;
            // textOfRow gives nullopt for a row that was never typed into, not the placeholder.
            EXPECT_EQ(editor->textOfRow(row),
                      row == 5 ? std::nullopt : std::optional<std::string>(textFor(row)));
            EXPECT_NEAR(rowHeight(*editor, row), 294 + overflowOf(*cell), 1e-6) << row;
            EXPECT_NEAR(cell->frame().height(), rowHeight(*editor, row), 1e-6) << row;
        }
    }
    // Row 3 has seven lines in all, which overflow the 76-point text area.
    EXPECT_GT(rowHeight(*editor, 3), 294) << "six lines do not fit the resting text area";
}

TEST_F(TableContentEditorTest, ARowGrowsAndShrinksWithItsTextAndMovesTheRowsBelow) {
    auto editor = openWithRows(2);
    auto cell = showRow(*editor, 0);
    auto text = cell->commentTextView();
    tap(text);
    EXPECT_EQ(editor->selectCellRow(), 0);
    // cellHight stays empty until the row grows.
    EXPECT_EQ(cell->cellHight(), "");
    for (int lines = 1; lines <= 6; ++lines) {
        SCOPED_TRACE(lines);
        text->insertText(lines == 1 ? "第一行" : "\n第" + std::to_string(lines) + "行");
        settle();
        const double overflow = overflowOf(*cell);
        EXPECT_NEAR(rowHeight(*editor, 0), 294 + overflow, 1e-6);
        EXPECT_NEAR(cell->frame().height(), 294 + overflow, 1e-6);
        EXPECT_NEAR(text->frame().height(), 76 + overflow, 1e-6);
        EXPECT_NEAR(table(*editor)->rectForRowAtIndexPath({0, 1}).minY(), 294 + overflow, 1e-6);
        if (overflow > 0) {
            // std::to_string of a double keeps six decimals; for example, an overflow of 20 gives
            // "96.000000".
            EXPECT_EQ(cell->cellHight(), std::to_string(76 + overflow));
        }
    }
    EXPECT_GT(rowHeight(*editor, 0), 294);
    // The table is scrolled back to the top so the snapshot shows the grown row whole.
    table(*editor)->setContentOffset({0, 0});
    settle(0);
    snapshot("table_content_editor_grown");
    // Deletes characters until the byte length of the first line remains.
    while (text->text().size() > std::string("第一行").size()) {
        text->deleteBackward();
    }
    settle(0);
    // With one line the row shrinks back to its resting 294, and row 1 moves back up with it.
    EXPECT_NEAR(rowHeight(*editor, 0), 294, 1e-6);
    EXPECT_NEAR(table(*editor)->rectForRowAtIndexPath({0, 1}).minY(), 294, 1e-6);
}

TEST_F(TableContentEditorTest, TheBarRidesOnTheKeyboardAndTheEditedRowComesIntoView) {
    auto editor = openWithRows(3);
    auto cell = showRow(*editor, 1);
    const ui::Rect resting = barInWindow(*editor);
    // At rest, the bar's bottom is the screen's bottom edge at 667.
    EXPECT_EQ(resting.maxY(), 667);
    tap(cell->commentTextView());
    settle();
    const double keyboardTop = ui::Keyboard::frame(true).y();
    // The bar's bottom ends 5 points below the keyboard's top.
    EXPECT_DOUBLE_EQ(barInWindow(*editor).maxY(), keyboardTop + 5) << "overlaps the keyboard";
    EXPECT_DOUBLE_EQ(table(*editor)->frame().maxY(), editor->bottomToolBar()->frame().minY());
    const ui::Rect shown = table(*editor)->rectForRowAtIndexPath({0, 1});
    // The offset puts row 1's bottom at the bottom of the table's visible area.
    EXPECT_NEAR(table(*editor)->contentOffset().y, shown.maxY() - table(*editor)->bounds().height(),
                1e-6)
        << "the edited row sits at the bottom of the table that the keyboard leaves";
    snapshot("table_content_editor_keyboard");

    // A second will-show notification reports an end frame at y = 0; the editor must leave the bar
    // where it is.
    foundation::NotificationCenter::defaultCenter().post(
        ui::keyboardWillShowNotification, nullptr,
        {{"frameEnd", {{"x", 0}, {"y", 0}, {"width", 375}, {"height", 216}}}, {"duration", 0.25}});
    settle();
    EXPECT_DOUBLE_EQ(barInWindow(*editor).maxY(), keyboardTop + 5) << "a top of 0 is ignored";

    window()->endEditing(true);
    settle();
    // When editing ends, the bar returns exactly to its resting frame.
    EXPECT_EQ(barInWindow(*editor), resting);
}

TEST_F(TableContentEditorTest, APoppedEditorGoesEvenWithAScrollStillToCome) {
    auto editor = openWithRows(2);
    tap(showRow(*editor, 1)->commentTextView());
    // Tapping add while a row is being edited schedules the delayed scroll to the new row.
    tap(editor->addImageBtn());
    std::weak_ptr<Editor> weak = editor;
    // The editor is popped and the test drops its reference while the scroll is still scheduled.
    // The settles let the scheduled scroll come due, and the editor must still be freed.
    editor->leftClick();
    editor.reset();
    settle(0.1);
    settle();
    EXPECT_TRUE(weak.expired());
    // Only the Home tab's root remains on the stack.
    EXPECT_EQ(homeNav()->viewControllers().size(), 1u);
}

} // namespace
