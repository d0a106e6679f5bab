/*
 * The shared post channels under the title 我的发布, with a different icon on the third channel.
 */
#include "account/QRVMyReleaseVC.h"

QRVMyReleaseVC::QRVMyReleaseVC() : QRVPersonalListVC("我的发布", channels()) {}

QRVPersonalListVC::Channels QRVMyReleaseVC::channels() {
    Channels channels = postChannels();
    channels[2].icoStr = "tab_homepage_4";
    return channels;
}
