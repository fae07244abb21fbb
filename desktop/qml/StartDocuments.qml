import QtQml
import "intercommanager" as IntercomManager
import "porteditor" as PortEditor
import "propertyeditor" as PropertyEditor

// What the client compiles at start, in one request on the engine's loader
// thread: the main window and the dock chrome, the start layout's editors,
// and what a port's first opening shows (the keypanel editor's bars and key
// grid, the properties' port page). The client waits for them before it
// makes the window and keeps them compiled; every other document is
// compiled when it is first loaded, while the GUI thread waits (see
// Zorvan_desktopApplication::doReady). Never created.
QtObject {
    readonly property list<Component> documents: [
        Component { MainWindow {} },
        Component { CustomGroup {} },
        Component { CustomTitleBar {} },
        Component { CustomTabBar {} },
        Component { CustomSeparator {} },
        Component { CustomFloatingWindow {} },
        Component { PortEditor.KPEditorKDDW {} },
        Component { IntercomManager.IntercomManager {} },
        Component { PortEditor.KPEditor {} },
        Component { PortEditor.KPToolBar {} },
        Component { PortEditor.KPShowHideBar {} },
        Component { PortEditor.KPLiveData {} },
        Component { PropertyEditor.PropertyEditor {} },
        Component { PropertyEditor.PEPortPage {} }
    ]
}
