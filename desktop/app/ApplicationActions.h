#pragma once

namespace zorvan_desktopclient {

// Dispatched once each per run: at the end of start-up and on quitting.
struct Application_Hook_InitalizeAction {};
struct Application_Hook_ShutdownAction {};

} // namespace zorvan_desktopclient
