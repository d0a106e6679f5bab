#pragma once

#include "feed/QRVBaseCell.h"
#include "platform/foundation/Passkey.h"

// A news row of a one-line title over three equal pictures and an information line; its tap reports
// nothing.
class QRVNewsThreeCell : public QRVBaseCell {
public:
    QRVNewsThreeCell(foundation::Passkey<QRVNewsThreeCell>, ui::TableViewCellStyle style,
                     std::string reuseIdentifier)
        : QRVBaseCell(style, std::move(reuseIdentifier)) {}
    static std::shared_ptr<QRVNewsThreeCell> initWithStyle(ui::TableViewCellStyle style,
                                                           const std::string& reuseIdentifier) {
        return built(std::make_shared<QRVNewsThreeCell>(foundation::Passkey<QRVNewsThreeCell>(),
                                                        style, reuseIdentifier));
    }
    std::string className() const override { return "QRVNewsThreeCell"; }

protected:
    void createView() override;
    void addAutoLayout() override;
};
