import QtQuick

// The IFB special list editor: the content of its dock window.
MemberListEditorFrame {
    resourceType: 14
    mainViewComponent: Component { IFBSpecialListView {} }
}
