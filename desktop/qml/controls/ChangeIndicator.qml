import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

Rectangle {
    id: root
    enum Size { Default, Small }
    property int size: ChangeIndicator.Size.Default
    width: size === ChangeIndicator.Size.Small ? 8 : 10
    height: width
    radius: width / 2
    color: Style.pendingChangesColor
    border.width: 1; border.color: Colors.black
}
