#pragma once

#include "account/QRVPersonalListVC.h"

// The collection, "收藏": the articles, secrets, goods and stores the user keeps.
class QRVCollectionVC : public QRVPersonalListVC {
public:
    QRVCollectionVC();
};
