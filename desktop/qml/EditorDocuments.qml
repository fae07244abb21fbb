import QtQml
import "dialogs" as Dialogs
import "main" as Main
import "intercommanager" as IntercomManager
import "porteditor" as PortEditor
import "propertyeditor" as PropertyEditor

// What the main window compiles once it has shown its first frame, in one
// request while the GUI thread waits, before it places the start layout's
// docks and they make their content: the docks' frames, title bars, tab bars
// and separators, the floating window, the keypanel editor's dock, the
// start layout's editors, the window's keyboard shortcuts, the header's
// dialog loaders, what a port's first opening shows (the keypanel editor's
// bars and key grid, the properties' port page), and the notices of a file
// open's and a connect's success, which would otherwise compile while the
// GUI thread waits, just after the result's rows are drawn. The window keeps
// them compiled. Never created.
QtObject {
    readonly property list<Component> documents: [
        Component { CustomGroup {} },
        Component { CustomTitleBar {} },
        Component { CustomTabBar {} },
        Component { CustomSeparator {} },
        Component { CustomFloatingWindow {} },
        Component { PortEditor.KPEditorKDDW {} },
        Component { IntercomManager.IntercomManager {} },
        Component { Main.WindowShortcuts {} },
        Component { Main.HeaderDialogs {} },
        Component { PortEditor.KPEditor {} },
        Component { PortEditor.KPToolBar {} },
        Component { PortEditor.KPShowHideBar {} },
        Component { PortEditor.KPLiveData {} },
        Component { PropertyEditor.PropertyEditor {} },
        Component { PropertyEditor.PEPortPage {} },
        Component { Dialogs.ConnectionSuccessfulDialog {} },
        Component { Dialogs.FileModeResultDialog {} }
    ]
}
