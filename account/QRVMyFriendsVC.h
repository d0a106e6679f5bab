#pragma once

#include "account/QRVPersonalListVC.h"

// My friends, "朋友": followed, followers, recommended and visitors.
class QRVMyFriendsVC : public QRVPersonalListVC {
public:
    QRVMyFriendsVC();
};
