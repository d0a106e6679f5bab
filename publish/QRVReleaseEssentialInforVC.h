#pragma once

#include "platform/ui/scroll/ScrollView.h"
#include "shell/XQNavController.h"
#include "shell/widgets/QRVPayOrTabbarView.h"

#include <string>
#include <vector>

// "填写基本信息": one empty one-line field per placeholder, stacked from the top, with a save bar
// under the last one. What is typed stays here; the back button pops.
class QRVReleaseEssentialInforVC : public XQNavController {
public:
    // Read once, when the view loads.
    const std::vector<std::string>& placeholderArr() const { return placeholderArr_; }
    void setPlaceholderArr(std::vector<std::string> placeholders) {
        placeholderArr_ = std::move(placeholders);
    }
    std::shared_ptr<ui::ScrollView> myScView();
    void setMyScView(std::shared_ptr<ui::ScrollView> view) { myScView_ = std::move(view); }
    // "保存", without an action.
    std::shared_ptr<QRVPayOrTabbarView> preservationToolBar();
    void setPreservationToolBar(std::shared_ptr<QRVPayOrTabbarView> bar) {
        preservationToolBar_ = std::move(bar);
    }

    // Makes and places a field per placeholder, then the save bar.
    void layoutConstraints() override;

protected:
    void viewDidLoad() override;

private:
    std::vector<std::string> placeholderArr_;
    std::shared_ptr<ui::ScrollView> myScView_;
    std::shared_ptr<QRVPayOrTabbarView> preservationToolBar_;
};
