#pragma once

#include "shell/BaseController.h"

// The Friends-circle tab's root screen.
class FriendsController : public BaseController {};
