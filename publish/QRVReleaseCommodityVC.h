#pragma once

#include "publish/QRVReleaseCoverVC.h"

#include <string>

// "发布商品" or "发布服务", as handed over: a cover photo and rows to the basic-information form
// (a commodity's with a freight field) and the content editor; "预览" and "发布" have no action.
class QRVReleaseCommodityVC : public QRVReleaseCoverVC {
public:
    // The title, read once when the view loads; "发布商品" also adds "运费" to the form.
    const std::string& commodityOrSeverceTitle() const { return commodityOrSeverceTitle_; }
    void setCommodityOrSeverceTitle(std::string title) {
        commodityOrSeverceTitle_ = std::move(title);
    }
    std::shared_ptr<QRVSetUpOtherBtn> essentialInformationBtn();
    void setEssentialInformationBtn(std::shared_ptr<QRVSetUpOtherBtn> row) {
        essentialInformationBtn_ = std::move(row);
    }
    std::shared_ptr<QRVSetUpOtherBtn> contentBtn();
    void setContentBtn(std::shared_ptr<QRVSetUpOtherBtn> row) { contentBtn_ = std::move(row); }

    void layoutConstraints() override;
    void essentialClick() override;

protected:
    void viewDidLoad() override;

private:
    std::string commodityOrSeverceTitle_;
    std::shared_ptr<QRVSetUpOtherBtn> essentialInformationBtn_;
    std::shared_ptr<QRVSetUpOtherBtn> contentBtn_;
};
