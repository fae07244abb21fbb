pragma Singleton
import QtQuick

QtObject {
    readonly property color background: "#1f2329"
    readonly property color surface: "#2a2f37"
    readonly property color text: "#e4e7eb"
    readonly property color mutedText: "#9aa3ad"
    readonly property color accent: "#3d8fd1"
}
