import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

// The controller heading with its address, and for a redundant controller
// type the partner's.
Column {
    id: root
    property int intercomType: 0
    property string connectionString: ""
    property string ipPartner: ""
    spacing: 4
    Text { text: root.intercomType === 3 ? qsTr("Main (Active Master Controller)") : qsTr("Controller")
        textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.lessImportant }
    Text { objectName: "controllerAddress"; text: root.connectionString; textFormat: Text.PlainText; font: Fonts.mediumBold; color: Style.textColor.highlighted }
    Text { visible: root.intercomType === 3; text: qsTr("Partner (Standby Controller)"); textFormat: Text.PlainText; font: Fonts.control; color: Style.textColor.lessImportant }
    Text { objectName: "partnerAddress"; visible: root.intercomType === 3
        text: (root.ipPartner === "" || root.ipPartner === "0.0.0.0") ? qsTr("not available") : root.ipPartner
        textFormat: Text.PlainText; font: Fonts.mediumBold; color: Style.textColor.highlighted }
}
