#pragma once

// The partner's path to a public type the lower layers share; it lives in core/api/.
#include "core/api/MVKResult.h"
