import QtQuick

// The party line editor: the content of its dock window.
MemberListEditorFrame {
    resourceType: 1
    mainViewComponent: Component { PartyLineView {} }
}
