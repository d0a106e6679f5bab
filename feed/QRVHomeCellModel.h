/*
 * A plain holder of five texts. Each setter takes its text by value and moves it in. Each getter
 * returns a reference into the model, which stays valid only while the model lives and that field
 * is not set again.
 */
#pragma once

#include <string>

// One news item of the home feed: its title, author, comments, stars and picture.
class QRVHomeCellModel {
public:
    const std::string& cell_title() const { return cell_title_; }
    void setCell_title(std::string text) { cell_title_ = std::move(text); }
    const std::string& cell_userName() const { return cell_userName_; }
    void setCell_userName(std::string text) { cell_userName_ = std::move(text); }
    const std::string& cell_comment() const { return cell_comment_; }
    void setCell_comment(std::string text) { cell_comment_ = std::move(text); }
    const std::string& cell_star() const { return cell_star_; }
    void setCell_star(std::string text) { cell_star_ = std::move(text); }
    // The picture is kept as text only; nothing here loads it.
    const std::string& cell_imageStr() const { return cell_imageStr_; }
    void setCell_imageStr(std::string text) { cell_imageStr_ = std::move(text); }

private:
    std::string cell_title_;
    std::string cell_userName_;
    std::string cell_comment_;
    std::string cell_star_;
    std::string cell_imageStr_;
};
