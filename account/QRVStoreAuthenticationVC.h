#pragma once

#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/text/TextField.h"
#include "shell/XQNavController.h"
#include "shell/widgets/QRVPayOrTabbarView.h"
#include "shell/widgets/QRVReleaseBigImageBtn.h"

#include <memory>
#include <string>

// The authentication form: a photo area, two fields and "确定". Titled "个人认证" it asks for the
// identity card; titled anything else, for the store's certificate.
class QRVStoreAuthenticationVC : public XQNavController {
public:
    std::shared_ptr<ui::ScrollView> myScView();
    std::shared_ptr<QRVReleaseBigImageBtn> bigImageViewBtn();
    std::shared_ptr<ui::TextField> storeName();
    std::shared_ptr<ui::TextField> personInChargeName();
    std::shared_ptr<QRVPayOrTabbarView> confirmView();

    // The screen's title and the variant; read when the view loads.
    const std::string& authenticationTitleStr() const { return authenticationTitleStr_; }
    void setAuthenticationTitleStr(std::string title) {
        authenticationTitleStr_ = std::move(title);
    }

    void layoutConstraints() override;

protected:
    void viewDidLoad() override;

private:
    bool isPersonal() const { return authenticationTitleStr_ == "个人认证"; }
    std::shared_ptr<ui::TextField> field(const std::string& placeholder);

    std::shared_ptr<ui::ScrollView> myScView_;
    std::shared_ptr<QRVReleaseBigImageBtn> bigImageViewBtn_;
    std::shared_ptr<ui::TextField> storeName_;
    std::shared_ptr<ui::TextField> personInChargeName_;
    std::shared_ptr<QRVPayOrTabbarView> confirmView_;
    std::string authenticationTitleStr_;
};
