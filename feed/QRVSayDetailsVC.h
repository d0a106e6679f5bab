#pragma once

#include "shell/XQNavController.h"

// The details screen of a say post; it shows nothing of its own yet.
class QRVSayDetailsVC : public XQNavController {};
