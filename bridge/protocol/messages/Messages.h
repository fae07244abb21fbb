#pragma once

// Every message class of this folder, for the session and the tests.

#include "messages/ConnectionMessages.h"
#include "messages/DeviceInfoMessages.h"
#include "messages/FrameMessages.h"
#include "messages/KeyAssignmentMessages.h"
#include "messages/KeyFlagMessages.h"
#include "messages/KeyLabelMessages.h"
#include "messages/KeypanelMessages.h"
#include "messages/MessageClassTable.h"
#include "messages/ResourceConfigMessages.h"
#include "messages/SetupPageMessages.h"
#include "messages/SingleByteRequest.h"
#include "messages/SystemCommandMessages.h"
#include "messages/TelephoneInterfaceMessages.h"
