import QtQuick

Window {
    id: root
    property string test_key: "main"
    width: 200
    height: 100
    visible: true

    Item {
        objectName: "outer"
        property string test_key: "panel"
        property int count: 5

        Item {
            objectName: "inner"
            property string test_key: "panel"
            Item { objectName: "leaf"; property string test_key: "button" }
        }
        Item { objectName: "second"; property string test_key: "button" }
    }
    Item {
        objectName: "other"
        property string test_key: "button"
        property string empty: ""
        property string path: "a/b"
        property string backslash: "a\\b"
    }
}
