#pragma once

#include "account/QRVPersonalListVC.h"

// The footprints, "足迹": the articles, secrets, goods and stores the user has seen.
class QRVFootprintVC : public QRVPersonalListVC {
public:
    QRVFootprintVC();
};
