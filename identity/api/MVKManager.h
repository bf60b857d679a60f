#pragma once

// The partner's path to the entry points; they live with the composition they forward to.
#include "composition/MVKManager.h"
