#pragma once

#include "shell/BaseController.h"

// The Mine tab's root screen.
class MineController : public BaseController {};
