#pragma once

// Every message class of the resource, port, name and colour families, for
// the session and the tests (the others: messages/Messages.h).

#include "messages/AccessoryPanelMessages.h"
#include "messages/AlphaMessages.h"
#include "messages/AssignmentGroupMessages.h"
#include "messages/AudioLevelMessages.h"
#include "messages/ColorMessages.h"
#include "messages/DescriptionMessages.h"
#include "messages/FunctionRestrictionMessages.h"
#include "messages/IFBMessages.h"
#include "messages/MessageClassTable.h"
#include "messages/PartyLineMessages.h"
#include "messages/PortAllocationMessages.h"
#include "messages/PortStateMessages.h"
#include "messages/SkarnMessages.h"
#include "messages/SpecialListMessages.h"
