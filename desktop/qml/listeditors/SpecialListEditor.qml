import QtQuick

// The special list editor: the content of its dock window.
MemberListEditorFrame {
    resourceType: 3
    mainViewComponent: Component { SpecialListView {} }
}
