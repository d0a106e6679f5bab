#pragma once

#include "platform/ui/text/TextView.h"
#include "publish/QRVPhotoGridVC.h"
#include "shell/widgets/QRVPayOrTabbarView.h"

#include <memory>

// The say-post screen, "写说说": up to nine pictures in rows of three, a text whose placeholder
// "说点什么" is its own text, and the "发布" bar. What is written stays on the screen.
class QRVReleaseSayVC : public QRVPhotoGridVC, public ui::TextViewDelegate {
public:
    static constexpr const char* kPlaceholder = "说点什么";
    static constexpr int kMaximum = 9;

    std::shared_ptr<ui::View> textBackView();
    std::shared_ptr<ui::TextView> contentTextView();
    std::shared_ptr<QRVPayOrTabbarView> releaseBtn();

    void layoutConstraints() override;
    bool textViewShouldBeginEditing(ui::TextView& textView) override;
    bool textViewShouldEndEditing(ui::TextView& textView) override;

protected:
    void viewDidLoad() override;
    GridValues gridValues() const override;

private:
    std::shared_ptr<ui::View> textBackView_;
    std::shared_ptr<ui::TextView> contentTextView_;
    std::shared_ptr<QRVPayOrTabbarView> releaseBtn_;
};
