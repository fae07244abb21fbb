import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

Text {
    topPadding: 6; bottomPadding: 6; leftPadding: 8; rightPadding: 8
    font: Fonts.defaultFont
    color: Style.textColor.normal
    textFormat: Text.PlainText
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
}
