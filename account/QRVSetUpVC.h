#pragma once

#include "platform/ui/scroll/ScrollView.h"
#include "shell/XQNavController.h"
#include "shell/widgets/QRVSetUpOtherBtn.h"

#include <memory>
#include <string>
#include <vector>

// The settings screen, "设置": the "我的资料" row over eight setting rows, each opening its
// screen by its tag.
class QRVSetUpVC : public XQNavController {
public:
    std::shared_ptr<ui::ScrollView> myScView();
    std::shared_ptr<QRVSetUpOtherBtn> headBtn();
    std::shared_ptr<ui::View> myBtnsView();
    // The tag of the next row to be built.
    unsigned btnTag() const { return btnTag_; }

    void layoutConstraints() override;
    // One row per title, tagged from btnTag on, stacked 48 points high and 0.5 apart.
    void loadBtnsWithTitleArr(const std::vector<std::string>& titles);
    // Opens the screen of the tapped row's tag.
    void clickType(ui::Control& sender);

    // The row titles, in the order of their tags from kFirstTag.
    static const std::vector<std::string>& titles();
    static constexpr unsigned kFirstTag = 1001;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<ui::ScrollView> myScView_;
    std::shared_ptr<QRVSetUpOtherBtn> headBtn_;
    std::shared_ptr<ui::View> myBtnsView_;
    unsigned btnTag_ = kFirstTag;
};
