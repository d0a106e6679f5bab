#pragma once

#include "shell/BaseController.h"

// The Home tab's root screen.
class HomeController : public BaseController {};
