import QtQml

// What the client compiles before it makes the window, in one request on the
// engine's loader thread: what the window's first frame draws, the main
// window with its header. The client waits for them and keeps them
// compiled. The start layout's docks with their chrome and editors, the
// window's keyboard shortcuts, the header's dialog loaders, what a port's
// first opening shows and the success notices come after that frame
// (EditorDocuments.qml); every other document is compiled when it is first
// loaded, while the GUI thread waits (see Zorvan_desktopApplication::doReady).
// Never created.
QtObject {
    readonly property list<Component> documents: [
        Component { MainWindow {} }
    ]
}
