#pragma once

// Headers of every class named in the registration tables (*.def in app/).
#include "actions/AppActions.h"
#include "actions/ActionObjects.h"
#include "handlers/ApiActionHandler.h"
#include "handlers/ApplicationActionHandler.h"
#include "AllEntities.h"
#include "EntityProxies.h"
