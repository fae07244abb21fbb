import QtQml
import "intercommanager" as IntercomManager
import "porteditor" as PortEditor
import "propertyeditor" as PropertyEditor

// What the main window compiles once it has shown its first frame, in one
// request while the GUI thread waits, before the start layout's docks make
// their content: those editors, and what a port's first opening shows (the
// keypanel editor's bars and key grid, the properties' port page). The
// window keeps them compiled. Never created.
QtObject {
    readonly property list<Component> documents: [
        Component { IntercomManager.IntercomManager {} },
        Component { PortEditor.KPEditor {} },
        Component { PortEditor.KPToolBar {} },
        Component { PortEditor.KPShowHideBar {} },
        Component { PortEditor.KPLiveData {} },
        Component { PropertyEditor.PropertyEditor {} },
        Component { PropertyEditor.PEPortPage {} }
    ]
}
