#pragma once

// The partner's path to the cabinet's entry point; it lives with the composition whose services it uses.
#include "composition/MVKPersonalCabinetManager.h"
