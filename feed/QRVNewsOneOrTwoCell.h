#pragma once

#include "feed/QRVBaseCell.h"
#include "platform/foundation/Passkey.h"

// A news row of a picture at the left beside a title of several lines and an information line; its
// tap is reported.
class QRVNewsOneOrTwoCell : public QRVBaseCell {
public:
    QRVNewsOneOrTwoCell(foundation::Passkey<QRVNewsOneOrTwoCell>, ui::TableViewCellStyle style,
                        std::string reuseIdentifier)
        : QRVBaseCell(style, std::move(reuseIdentifier)) {}
    static std::shared_ptr<QRVNewsOneOrTwoCell> initWithStyle(ui::TableViewCellStyle style,
                                                              const std::string& reuseIdentifier) {
        return built(std::make_shared<QRVNewsOneOrTwoCell>(
            foundation::Passkey<QRVNewsOneOrTwoCell>(), style, reuseIdentifier));
    }
    std::string className() const override { return "QRVNewsOneOrTwoCell"; }

protected:
    void createView() override;
    void addAutoLayout() override;
    bool reportsTap() const override { return true; }
};
