#pragma once

#include <string>

// The captions and bundle icon names of the six publish menu entries, first to sixth.
struct QRVShareOrReleModel {
    std::string fist_title;
    std::string second_title;
    std::string third_title;
    std::string fourth_title;
    std::string fifth_title;
    std::string sixth_title;
    std::string fist_image;
    std::string second_image;
    std::string third_image;
    std::string fourth_image;
    std::string fifth_iamge;
    std::string sixth_image;
};
