#pragma once

// The bot plans on the board model itself.
#include "board/BoardModel.h"
