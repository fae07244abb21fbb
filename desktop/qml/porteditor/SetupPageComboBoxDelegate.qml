import QtQuick
import QtQuick.Controls
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0
import SetupPageAdapter 1.0
import "../controls"

// One entry of a keypanel's page list: mark, text, change mark and the
// keypanel that shows the page now.
ItemDelegate {
    id: root
    property bool hasNoPage: false
    property int offSet: hasNoPage ? -1 : 0
    property int mainKpSetupPageIndex: -1
    property int currentKpIndex: 0
    property int currentKpType: 0
    property bool isCurrent: false
    property var setupPages: null
    property var keyPanels: null
    property string entryText: ""
    readonly property int pageIndex: index + offSet
    // The first entry always; others on a keypanel with a device, and not the
    // main keypanel's page unless this is the main keypanel.
    enabled: index === 0 || (currentKpType !== 1 && (pageIndex !== mainKpSetupPageIndex || currentKpIndex === 0))
    height: 26
    QSetupPage { id: adapter }
    contentItem: Row {
        spacing: 6
        Text { width: 12; text: root.isCurrent ? "\u2713" : ""; color: Style.enabledColor; font: Fonts.control }
        Text { width: 70; textFormat: Text.PlainText; text: root.entryText; font: Fonts.control; color: root.enabled ? Style.textColor.normal : Style.textColor.disabled }
        ChangeIndicator { size: ChangeIndicator.Size.Small; visible: root.pageIndex >= 0 && !!root.setupPages && adapter.setupPageHasChanges(root.setupPages, root.pageIndex) }
        Text {
            text: root.pageIndex >= 0 && root.keyPanels ? adapter.getKeyPanelDescription(root.keyPanels, root.pageIndex) : ""
            textFormat: Text.PlainText
            font: Fonts.extraSmall
            color: root.enabled ? Style.textColor.lessImportant : Style.textColor.disabled
        }
    }
    background: Rectangle { color: root.highlighted || root.hovered ? Style.selectionColor : Style.menuBackgroundColor }
}
