#pragma once

// A small docking layer for Qt Quick: named dock widgets placed side by side
// or tabbed in a docking area, floating windows, close and re-open at the
// last place, and layouts saved to and restored from JSON.
// QML module "App.Docking" 1.0 (registerQmlTypes).

#include "docking/DialogWindow.h"
#include "docking/DockGroup.h"
#include "docking/DockLocation.h"
#include "docking/DockRegistry.h"
#include "docking/DockSeparator.h"
#include "docking/DockWidget.h"
#include "docking/DockingArea.h"
#include "docking/FloatingWindow.h"
#include "docking/LayoutSaver.h"
#include "docking/ViewFactory.h"

namespace zorvan_desktopclient {
namespace docking {

// Registers the module "App.Docking" 1.0 (once per process).
void registerQmlTypes();

} // namespace docking
} // namespace zorvan_desktopclient
