#pragma once

// Every message class that the factory builds.
#include "PendingMessages.h"
