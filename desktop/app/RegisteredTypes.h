#pragma once

// Headers of every class named in the registration tables (*.def in app/).
#include "actions/AppActions.h"
#include "actions/ActionObjects.h"
#include "handlers/ApiActionHandler.h"
#include "handlers/ApplicationActionHandler.h"
#include "handlers/ResourceFinderActionHandler.h"
#include "handlers/WorkspaceActionHandler.h"
#include "AllEntities.h"
#include "EntityProxies.h"
#include "view/SearchProxyModels.h"
#include "view/NameSearchProxyModel.h"
#include "view/FilterProxyModels.h"
#include "view/SortProxyModels.h"
#include "view/PayloadAdapters.h"
#include "view/EntityAdapters.h"
#include "view/NameTableSelection.h"
