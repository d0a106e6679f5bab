/*
 * Builds the editing panel that the one-line and multi-line editors share: a white background
 * holding a text box over a counter bar, with the box height given by the subclass's
 * textViewHeight. Each text change is counted in UTF-16 units against a maximum that the subclass
 * derives from the title. The text is cut when it grows past that maximum.
 */
#include "account/QRVSetUpEditorVC.h"

#include "platform/foundation/Utf16.h"
#include "platform/ui/layout/ConstraintMaker.h"
#include "platform/ui/signals/TextSignals.h"
#include "shell/ScaledPoints.h"
#include "shell/Style.h"

std::shared_ptr<ui::View> QRVSetUpEditorVC::backgroundView() {
    if (!backgroundView_) {
        backgroundView_ = std::make_shared<ui::View>();
        backgroundView_->setBackgroundColor(ui::Color::white());
    }
    return backgroundView_;
}

std::shared_ptr<ui::TextView> QRVSetUpEditorVC::myTextView() {
    if (!myTextView_) {
        myTextView_ = std::make_shared<ui::TextView>();
        myTextView_->setBackgroundColor(ui::Color::white());
        myTextView_->setTextColor(Style::darkText);
        myTextView_->setFont(ui::Font::systemFont(sp(16)));
        myTextView_->setDelegate(weakSelf<QRVSetUpEditorVC>());
        // The subscription holds the screen weakly and ends with the screen's disposables, so it
        // forms no cycle with the text view.
        reactive::textSignal(myTextView_)
            .subscribe([weak = weakSelf<QRVSetUpEditorVC>()](const std::string& text) {
                if (auto self = weak.lock()) {
                    self->textChanged(text);
                }
            })
            .disposedBy(disposables());
    }
    return myTextView_;
}

std::shared_ptr<QRVPayOrTabbarView> QRVSetUpEditorVC::confirmTextView() {
    if (!confirmTextView_) {
        confirmTextView_ = QRVPayOrTabbarView::create();
        confirmTextView_->leftBtn()->setHidden(true);
        confirmTextView_->leftLab()->setHidden(true);
        confirmTextView_->textNumLab()->setHidden(false);
        confirmTextView_->rightBtn()->setTitle("确定", ui::ControlStateNormal);
    }
    return confirmTextView_;
}

void QRVSetUpEditorVC::viewDidLoad() {
    XQNavController::viewDidLoad();
    setTitle(titleStr_);
    // Only the two password titles mask the text.
    myTextView()->setSecureTextEntry(titleStr_ == "修改密码" || titleStr_ == "确认密码");
    mainView()->addSubview(backgroundView());
    backgroundView()->addSubview(myTextView());
    backgroundView()->addSubview(confirmTextView());
    layoutConstraints();
    changeTextlength();
}

void QRVSetUpEditorVC::layoutConstraints() {
    // The panel ends at the bar's bottom, so its height is 18 + textViewHeight + 69 sp. That makes
    // it 137 sp for the one-line editor and 262 sp for the multi-line one.
    backgroundView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().left().right().equalTo(mainView());
        make.bottom().equalTo(layout::bottom(confirmTextView()));
    });
    myTextView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(backgroundView()).offset(sp(18));
        make.left().equalTo(backgroundView()).offset(sp(17));
        make.right().equalTo(backgroundView()).offset(-sp(17));
        make.height().equalTo(sp(textViewHeight()));
    });
    confirmTextView()->makeConstraints([&](layout::ConstraintMaker& make) {
        make.top().equalTo(layout::bottom(myTextView()));
        make.left().right().bottom().equalTo(backgroundView());
        make.height().equalTo(sp(69));
    });
}

void QRVSetUpEditorVC::changeTextlength() {
    // maxLength_ stays 0 until this runs, and viewDidLoad calls it after the layout.
    maxLength_ = maxLengthForTitle(titleStr_);
    confirmTextView()->textNumLab()->setText(remainingText(maxLength_));
}

bool QRVSetUpEditorVC::shouldChangeTextInRange(ui::TextView& /*textView*/, ui::TextRange /*range*/,
                                               const std::string& replacementText) {
    // Only a replacement that is exactly one line break is refused.
    return replacementText != "\n";
}

std::string QRVSetUpEditorVC::remainingText(long count) {
    return "还可以输入" + std::to_string(count) + "个字";
}

void QRVSetUpEditorVC::textChanged(const std::string& text) {
    // While a composition is marked, or before the bar exists, the text is neither counted nor
    // cut.
    if (!confirmTextView_ || !myTextView()->markedText().empty()) {
        return;
    }
    // Example: with a maximum of 10 and a 12-unit text, the text is cut to its first 10 units and
    // measured again, so the counter reflects what was kept.
    const auto limit = static_cast<std::size_t>(maxLength_);
    std::size_t length = foundation::utf16Length(text);
    if (length > limit) {
        std::string cut(foundation::utf16Prefix(text, limit));
        length = foundation::utf16Length(cut);
        myTextView()->setText(std::move(cut));
    }
    confirmTextView_->textNumLab()->setText(remainingText(maxLength_ - static_cast<long>(length)));
}
