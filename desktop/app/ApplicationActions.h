#pragma once

// The application hook actions (Application_Hook_InitalizeAction,
// Application_Hook_ShutdownAction) are generated with every other action value
// from desktop/actions/actions.table.
#include "actions/ActionValues.h"
