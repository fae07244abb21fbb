import QtQuick

// A dock's content document: an item that takes the focus.
FocusScope {
    objectName: "dockContent"
    Repeater { model: 50; Rectangle { width: 10; height: 10 } }
}
