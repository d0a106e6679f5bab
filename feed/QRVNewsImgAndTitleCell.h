#pragma once

#include "feed/QRVBaseCell.h"
#include "platform/foundation/Passkey.h"

// A news row of a one-line title over a wide picture and an information line; its tap reports
// nothing.
class QRVNewsImgAndTitleCell : public QRVBaseCell {
public:
    QRVNewsImgAndTitleCell(foundation::Passkey<QRVNewsImgAndTitleCell>,
                           ui::TableViewCellStyle style, std::string reuseIdentifier)
        : QRVBaseCell(style, std::move(reuseIdentifier)) {}
    static std::shared_ptr<QRVNewsImgAndTitleCell>
    initWithStyle(ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
        return built(std::make_shared<QRVNewsImgAndTitleCell>(
            foundation::Passkey<QRVNewsImgAndTitleCell>(), style, reuseIdentifier));
    }
    std::string className() const override { return "QRVNewsImgAndTitleCell"; }

protected:
    void createView() override;
    void addAutoLayout() override;
};
