/*
 * The 朋友 personal list: four channels, with the follow and fan counts fixed in their titles.
 */
#include "account/QRVMyFriendsVC.h"

QRVMyFriendsVC::QRVMyFriendsVC()
    : QRVPersonalListVC("朋友", {{{"关注 556", "tab_friend_follow"},
                                  {"粉丝 8898", "tab_friend_fans"},
                                  {"推荐", "tab_friend_recommend"},
                                  {"访客", "tab_friend_visitor"}}}) {}
