#pragma once

#include "shell/XQNavController.h"
#include "shell/widgets/QRVSetUpOtherBtn.h"

#include <memory>

// The shipping-information screen, "收货信息": address, name and phone rows with placeholder
// values, each opening an editor with the row's title and value.
class QRVReceInfoVC : public XQNavController {
public:
    std::shared_ptr<QRVSetUpOtherBtn> addressBtn();
    std::shared_ptr<QRVSetUpOtherBtn> nameBtn();
    std::shared_ptr<QRVSetUpOtherBtn> phoneBtn();

    void layoutConstraints() override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<QRVSetUpOtherBtn> addressBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> nameBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> phoneBtn_;
};
