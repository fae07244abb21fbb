#pragma once

#include "AuthenticationModels.h"
#include "core/Property.h"

#include <vector>

namespace OrvelComm {

// The matrix's user sessions and whether it is the active controller. Built
// fresh per answer with only what that answer carries; the session list has
// no is-set flag (identity answers leave it empty).
struct IntercomStatusModel {
    std::vector<UserSessionModel> userSessions;
    Property<bool> active{false};
    Property<unsigned short> availableSessions{0};
    Property<unsigned short> maxSessions{0};
};

} // namespace OrvelComm
