import QtQuick

// The assignment group editor: the content of its dock window.
MemberListEditorFrame {
    resourceType: 13
    mainViewComponent: Component { AssignmentGroupView {} }
}
