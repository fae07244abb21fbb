#pragma once

// The mix-in lives with the matrix protocol core, whose messages use it.
#include "core/IUsesFunctionIndex.h"
