/*
 * Runs the subclass bindings, then drops any HUD set during them.
 */
#include "shell/ViewModel.h"

void ViewModel::init() {
    bindReactive();
    myHUD_.reset();
}
