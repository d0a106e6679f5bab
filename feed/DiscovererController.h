#pragma once

#include "shell/BaseController.h"

// The Discover tab's root screen.
class DiscovererController : public BaseController {};
