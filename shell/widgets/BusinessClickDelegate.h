#pragma once

#include "shell/widgets/QRVBusinessModel.h"

#include <memory>

// Told when the user taps a list row, with the row's item (null when the row has none).
class BusinessClickDelegate {
public:
    virtual ~BusinessClickDelegate() = default;

    virtual void clickBusinessWithId(const std::shared_ptr<QRVBusinessModel>& model) = 0;
};
