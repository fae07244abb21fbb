#pragma once

// Every message class that the factory builds.
#include "ChangeMessages.h"
#include "ColorMessages.h"
#include "ConfigurationMessages.h"
#include "ExcelMessages.h"
#include "FileMessages.h"
#include "FrameMappingMessages.h"
#include "IntercomMessages.h"
#include "KeyMessages.h"
#include "ListMessages.h"
#include "LoginMessages.h"
#include "PortMessages.h"
#include "ResourceMessages.h"
