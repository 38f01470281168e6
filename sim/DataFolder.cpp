/*
 * Gives the path that LINKLINGS_DATA_DIR holds, without checking that it exists.
 */
#include "sim/DataFolder.h"

std::filesystem::path defaultDataFolder() { return LINKLINGS_DATA_DIR; }
