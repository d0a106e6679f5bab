#pragma once

#include "feed/SayFeed.h"
#include "platform/ui/scroll/TableView.h"
#include "shell/XQNavController.h"

#include <memory>

// "我的说说": the sample feed of ten say posts with the like toggle, as a pushed screen whose like
// states last until it is left.
class QRVMySelfSayVC : public XQNavController {
public:
    // The posts, their like states and the table that shows them.
    std::shared_ptr<SayFeed> sayFeed();
    std::shared_ptr<ui::TableView> sayTab() { return sayFeed()->sayTab(); }

    void layoutConstraints() override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<SayFeed> sayFeed_;
};
