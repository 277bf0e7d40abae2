#pragma once

// The settings and offsets files moved to the core; this name stays until every includer
// names the new one.
#include "document/settings_file.h"
