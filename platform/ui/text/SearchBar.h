#pragma once

#include "platform/ui/views/View.h"

#include <memory>
#include <string>

namespace ui {

class Button;
class SearchBarDelegate;
class TextField;

// A rounded search field with a magnifier and a placeholder, and a cancel button at its right when
// asked for; fits a navigation bar's title view. The return key is the search button.
//
// The field and the button are made on first access, which needs the bar to be held by a
// shared_ptr already (so not from a constructor).
class SearchBar : public View {
public:
    static constexpr double kHeight = 44;

    SearchBar();
    explicit SearchBar(Rect frame);
    ~SearchBar() override;
    std::string className() const override { return "SearchBar"; }

    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<SearchBarDelegate>& delegate) { delegate_ = delegate; }

    const std::string& text();
    // Tells the delegate nothing.
    void setText(std::string text);
    const std::string& placeholder();
    void setPlaceholder(std::string placeholder);
    bool showsCancelButton() const { return showsCancelButton_; }
    void setShowsCancelButton(bool shows);

    // The field the text is typed in.
    std::shared_ptr<TextField> searchField();
    std::shared_ptr<Button> cancelButton();

    // The field takes the keyboard.
    bool canBecomeFirstResponder() const override { return true; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isEditing();

    Size intrinsicContentSize() const override { return {noIntrinsicMetric, kHeight}; }
    void layoutSubviews() override;

private:
    std::weak_ptr<SearchBarDelegate> delegate_;
    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> cancel_;
    bool showsCancelButton_ = false;
};

} // namespace ui
