#pragma once

#include "shell/XQNavController.h"
#include "shell/widgets/QRVSetUpOtherBtn.h"

#include <memory>

// The profile screen: head picture, nickname, withdrawal WeChat account, sex and signature rows
// with placeholder values; the text rows open an editor with the row's title and value.
class QRVSetUpUserInfoVC : public XQNavController {
public:
    std::shared_ptr<QRVSetUpOtherBtn> headImageBtn();
    std::shared_ptr<QRVSetUpOtherBtn> nickNameBtn();
    std::shared_ptr<QRVSetUpOtherBtn> wechatBtn();
    std::shared_ptr<QRVSetUpOtherBtn> sexBtn();
    std::shared_ptr<QRVSetUpOtherBtn> autographBtn();

    void layoutConstraints() override;
    // Opens the one-line editor for the row.
    void tapUserInfoBtns(QRVSetUpOtherBtn& sender);

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<QRVSetUpOtherBtn> oneLineRow(const std::string& title,
                                                 const std::string& value);

    std::shared_ptr<QRVSetUpOtherBtn> headImageBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> nickNameBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> wechatBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> sexBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> autographBtn_;
};
