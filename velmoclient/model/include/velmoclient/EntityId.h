#pragma once

#include <QUuid>

namespace velmoclient {

// A new entity's id: unique in this process (a count) and across processes
// (a random part drawn once). Drawing every id from the system's random
// source costs more than building the entity does.
QUuid newEntityId();

} // namespace velmoclient
