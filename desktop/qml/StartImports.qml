import QtQml
import QtQml.Models
import QtQuick
import QtQuick.Window
import QtQuick.Controls

// The modules the window's documents import, loaded at start before any of
// them is compiled (see Zorvan_desktopApplication::doReady). A control of the
// style in use brings the style's own modules in too. Never created.
QtObject {
    readonly property Component control: Component { ToolTip {} }
}
