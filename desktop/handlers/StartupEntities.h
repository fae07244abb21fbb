#pragma once

namespace velmoclient {
class EntityContext;
}

namespace zorvan_desktopclient {

// Builds the singleton entities that handlers and QML documents reach by
// alias, with their start values, before any document is loaded.
void createStartupEntities(velmoclient::EntityContext& context);

} // namespace zorvan_desktopclient
