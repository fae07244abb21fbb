#pragma once

#include <QString>

namespace velmoclient {
class EntityContext;
} // namespace velmoclient

namespace zorvan_desktopclient {

// Tells the user that a file they chose was not taken, and why, in the file
// result window: an offline configuration file or a workbook to import.
void showFileRefusal(velmoclient::EntityContext* context, const QString& fileName, const QString& reason);

} // namespace zorvan_desktopclient
