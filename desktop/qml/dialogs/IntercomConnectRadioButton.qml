import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import "../controls"

// The IP or DNS choice of the connect dialog; the dialog swaps the selection.
ZorvanRadioButton {
    id: root
    signal selected()
    autoExclusive: false
    checkable: false
    onClicked: if (!checked) selected()
}
