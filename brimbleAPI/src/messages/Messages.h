#pragma once

// Every message class that the factory builds.
#include "LoginMessages.h"
#include "PendingMessages.h"
