#pragma once

namespace velmoclient {
class EntityContext;
}

namespace zorvan_desktopclient {

class ApplicationModel;

// Builds the singleton entities that handlers and QML documents reach by
// alias, with their start values, before any document is loaded.
void createStartupEntities(velmoclient::EntityContext& context);

// Every pending-change counter of the application model back to 0: the
// bridge has confirmed a clear or an apply, or the connection is gone.
void clearPendingChangeCounts(ApplicationModel& app);

} // namespace zorvan_desktopclient
