#pragma once

/* The partner's path to the C entry points; they live with the composition
 * they forward to. */
#include "composition/MVKManagerC.h"
