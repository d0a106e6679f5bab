#pragma once

#include "account/QRVSetUpEditorVC.h"

// The one-line editor: a 50 sp text box; "性别" allows 1 character, any other title 10.
// The opener sets the title, the row's value and a callback before the push.
class QRVSetUpForOneVC : public QRVSetUpEditorVC {
public:
    const std::string& oneTitleStr() const { return titleStr_; }
    void setOneTitleStr(std::string title) { titleStr_ = std::move(title); }
    const std::string& oneDetailsStr() const { return detailsStr_; }
    void setOneDetailsStr(std::string details) { detailsStr_ = std::move(details); }
    const BackBlock& setUpOneBackBlock() const { return backBlock_; }
    void setSetUpOneBackBlock(BackBlock block) { backBlock_ = std::move(block); }

private:
    double textViewHeight() const override { return 50; }
    long maxLengthForTitle(const std::string& title) const override {
        return title == "性别" ? 1 : 10;
    }
};
