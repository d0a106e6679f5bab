#pragma once

#include "commerce/QRVWalletModel.h"
#include "commerce/WalletClickDelegate.h"
#include "platform/foundation/Passkey.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

#include <memory>
#include <string>

// A money movement of the wallet: a white card under a 1-pt grey line, title, details and time at
// the left, the amount at the right; a tap on the card is reported to the delegate.
class QRVWalletCell : public ui::TableViewCell {
public:
    QRVWalletCell(foundation::Passkey<QRVWalletCell>, ui::TableViewCellStyle style,
                  std::string reuseIdentifier);
    // A cell with its card built, without a selection highlight.
    static std::shared_ptr<QRVWalletCell> initWithStyle(ui::TableViewCellStyle style,
                                                        const std::string& reuseIdentifier);
    std::string className() const override { return "QRVWalletCell"; }

    std::shared_ptr<ui::Button> supBtn();
    void setSupBtn(std::shared_ptr<ui::Button> button) { supBtn_ = std::move(button); }
    std::shared_ptr<ui::Label> wallet_titleLab();
    void setWallet_titleLab(std::shared_ptr<ui::Label> label) { titleLab_ = std::move(label); }
    std::shared_ptr<ui::Label> wallet_detailsLab();
    void setWallet_detailsLab(std::shared_ptr<ui::Label> label) { detailsLab_ = std::move(label); }
    std::shared_ptr<ui::Label> wallet_timeLab();
    void setWallet_timeLab(std::shared_ptr<ui::Label> label) { timeLab_ = std::move(label); }
    std::shared_ptr<ui::Label> wallet_priceLab();
    void setWallet_priceLab(std::shared_ptr<ui::Label> label) { priceLab_ = std::move(label); }
    std::shared_ptr<WalletClickDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<WalletClickDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<QRVWalletModel>& model() const { return model_; }
    void setModel(std::shared_ptr<QRVWalletModel> model) { model_ = std::move(model); }

    // The card's tap: tells the delegate, when there is one, with the model.
    void toDetails();

private:
    void createView();
    void addAutoLayout();
    void bindReactive() {}

    std::shared_ptr<ui::Button> supBtn_;
    std::shared_ptr<ui::Label> titleLab_;
    std::shared_ptr<ui::Label> detailsLab_;
    std::shared_ptr<ui::Label> timeLab_;
    std::shared_ptr<ui::Label> priceLab_;
    std::weak_ptr<WalletClickDelegate> delegate_;
    std::shared_ptr<QRVWalletModel> model_;
};
