/*
 * Forwards a row tap with the row's item to a listener that the cell does not keep alive.
 */
#include "shell/widgets/QRVBusinessBaseCell.h"

void QRVBusinessBaseCell::toDetails() {
    if (auto listener = delegate_.lock()) {
        listener->clickBusinessWithId(model_);
    }
}
