#pragma once

#include "platform/foundation/Passkey.h"
#include "platform/ui/views/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "shell/widgets/QRVBusinessBaseCell.h"

#include <memory>
#include <string>

// The personal list row: a round head picture, a name and a signature line, and at the right
// either the grey "解除" button (as made) or a small close button; owners switch the form by
// hiding one and showing the other. A tap elsewhere on the row reports it to the delegate.
class QRVBlackListCell : public QRVBusinessBaseCell {
public:
    static std::shared_ptr<QRVBlackListCell> initWithStyle(ui::TableViewCellStyle style,
                                                           const std::string& reuseIdentifier);
    QRVBlackListCell(foundation::Passkey<QRVBlackListCell>, ui::TableViewCellStyle style,
                     const std::string& reuseIdentifier)
        : QRVBusinessBaseCell(style, reuseIdentifier) {}
    std::string className() const override { return "QRVBlackListCell"; }

    std::shared_ptr<ui::Button> supBtn();
    std::shared_ptr<ui::ImageView> icoView();
    std::shared_ptr<ui::Label> titleLab();
    std::shared_ptr<ui::Label> autographLab();
    std::shared_ptr<ui::Button> followBtn();
    std::shared_ptr<ui::Button> deleteBtn();

private:
    void createView();
    void addAutoLayout();

    std::shared_ptr<ui::Button> supBtn_;
    std::shared_ptr<ui::ImageView> icoView_;
    std::shared_ptr<ui::Label> titleLab_;
    std::shared_ptr<ui::Label> autographLab_;
    std::shared_ptr<ui::Button> followBtn_;
    std::shared_ptr<ui::Button> deleteBtn_;
};
