#pragma once

// AppActions is generated with the other action objects from actions.table.
#include "actions/ActionObjects.h"
