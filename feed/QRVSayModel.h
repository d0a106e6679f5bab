#pragma once

#include "platform/ui/views/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One say post: its author, text, like state and pictures, and the height of its header view.
class QRVSayModel {
public:
    // The header view shows at most this many pictures, three a row.
    static constexpr std::size_t maxPictures = 9;

    // The height of the post's header view: the author header, the text (capped), the picture
    // block and the button row.
    static double hightWithModel(const QRVSayModel& model);
    // The text's height as measured for the header, capped.
    static double detailsHeight(const std::string& details);
    // The picture block's height for a number of pictures, 0 without any.
    static double imagesHeight(std::size_t count);

    const std::string& ico_str() const { return ico_str_; }
    void setIco_str(std::string text) { ico_str_ = std::move(text); }
    const std::string& title_str() const { return title_str_; }
    void setTitle_str(std::string text) { title_str_ = std::move(text); }
    const std::string& time_str() const { return time_str_; }
    void setTime_str(std::string text) { time_str_ = std::move(text); }
    // The post's text.
    const std::string& details_str() const { return details_str_; }
    void setDetails_str(std::string text) { details_str_ = std::move(text); }
    // The like button's image name: "button_list_praise", or "button_list_praise_selected" when
    // liked.
    const std::string& likes_str() const { return likes_str_; }
    void setLikes_str(std::string text) { likes_str_ = std::move(text); }
    // The pictures in display order.
    const std::vector<std::shared_ptr<ui::Image>>& imageArr() const { return imageArr_; }
    void setImageArr(std::vector<std::shared_ptr<ui::Image>> images) {
        imageArr_ = std::move(images);
    }
    // The post's section in its feed.
    std::int64_t tags() const { return tags_; }
    void setTags(std::int64_t tags) { tags_ = tags; }

private:
    std::string ico_str_;
    std::string title_str_;
    std::string time_str_;
    std::string details_str_;
    std::string likes_str_;
    std::vector<std::shared_ptr<ui::Image>> imageArr_;
    std::int64_t tags_ = 0;
};
