#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/Label.h"

#include <string>

// A white form row: a grey title at the left and a right-aligned text field after it whose
// placeholder is the row's details text. The row has no action of its own.
class QRVLabAndTextBtn : public ui::Button {
public:
    static std::shared_ptr<QRVLabAndTextBtn> initWithTitle(const std::string& title,
                                                           const std::string& detailsText);
    QRVLabAndTextBtn(foundation::Passkey<QRVLabAndTextBtn>, std::string title,
                     std::string placeholderStr);
    std::string className() const override { return "QRVLabAndTextBtn"; }

    std::shared_ptr<ui::Label> titleLab();
    void setTitleLab(std::shared_ptr<ui::Label> label) { titleLab_ = std::move(label); }
    std::shared_ptr<ui::TextField> detailsTf();
    void setDetailsTf(std::shared_ptr<ui::TextField> field) { detailsTf_ = std::move(field); }

private:
    void createView();
    void addAutoLayout();

    std::string title_;
    std::string placeholderStr_;
    std::shared_ptr<ui::Label> titleLab_;
    std::shared_ptr<ui::TextField> detailsTf_;
};
