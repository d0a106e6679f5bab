#pragma once

#include "platform/ui/text/TextField.h"
#include "publish/QRVPhotoGridVC.h"
#include "shell/widgets/QRVPayOrTabbarView.h"
#include "shell/widgets/QRVSetUpOtherBtn.h"

#include <memory>

// The headline article screen, "发布头条文章": up to three pictures, the title and author fields,
// the row that opens a fresh content editor, and the "预览" and "确定" bar. What is entered stays
// on the screen.
class QRVReleaseRecommendVC : public QRVPhotoGridVC {
public:
    static constexpr int kMaximum = 3;

    std::shared_ptr<ui::TextField> titleField();
    std::shared_ptr<ui::TextField> userNameField();
    std::shared_ptr<QRVSetUpOtherBtn> detailsBtn();
    std::shared_ptr<QRVPayOrTabbarView> releaseBtn();

    void layoutConstraints() override;

protected:
    void viewDidLoad() override;
    GridValues gridValues() const override;

private:
    // A white field with its text 12 sp from the left edge.
    static std::shared_ptr<ui::TextField> paddedField(const std::string& placeholder);
    // Pushes a new content editor.
    void detailsClick();

    std::shared_ptr<ui::TextField> titleField_;
    std::shared_ptr<ui::TextField> userNameField_;
    std::shared_ptr<QRVSetUpOtherBtn> detailsBtn_;
    std::shared_ptr<QRVPayOrTabbarView> releaseBtn_;
};
