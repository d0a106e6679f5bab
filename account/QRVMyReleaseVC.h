#pragma once

#include "account/QRVPersonalListVC.h"

// My posts, "我的发布": the articles, secrets, goods and stores the user has published.
class QRVMyReleaseVC : public QRVPersonalListVC {
public:
    QRVMyReleaseVC();

private:
    static Channels channels();
};
