#pragma once

// Property lives with the matrix protocol core, whose message mix-ins use it.
#include "core/Property.h"
