/*
 * Swaps a placeholder in and out of a text view's real text as editing starts and stops, switching
 * the text colour as it goes.
 */
#include "publish/TextPlaceholder.h"

#include "shell/Style.h"

void TextPlaceholder::beginEditing(ui::TextView& textView, const std::string& placeholder) {
    textView.setTextColor(Style::darkText);
    // Any text equal to the placeholder is cleared, including text the user typed that happens to
    // match it.
    if (textView.text() == placeholder) {
        textView.setText("");
    }
}

void TextPlaceholder::endEditing(ui::TextView& textView, const std::string& placeholder) {
    textView.setTextColor(Style::secondaryText);
    if (textView.text().empty()) {
        textView.setText(placeholder);
    }
}
