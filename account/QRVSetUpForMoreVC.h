#pragma once

#include "account/QRVSetUpEditorVC.h"

// The multi-line editor: a 175 sp text box; "地址" allows 80 characters, any other title 30.
// The opener sets the title, the row's value and a callback before the push.
class QRVSetUpForMoreVC : public QRVSetUpEditorVC {
public:
    const std::string& moreTitleStr() const { return titleStr_; }
    void setMoreTitleStr(std::string title) { titleStr_ = std::move(title); }
    const std::string& moreDetailsStr() const { return detailsStr_; }
    void setMoreDetailsStr(std::string details) { detailsStr_ = std::move(details); }
    const BackBlock& setUpMoreBackBlock() const { return backBlock_; }
    void setSetUpMoreBackBlock(BackBlock block) { backBlock_ = std::move(block); }

private:
    double textViewHeight() const override { return 175; }
    long maxLengthForTitle(const std::string& title) const override {
        return title == "地址" ? 80 : 30;
    }
};
