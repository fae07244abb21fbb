pragma Singleton
import QtQuick

QtObject {
    readonly property int windowWidth: 1280
    readonly property int windowHeight: 800
    readonly property int minimumWindowWidth: 800
    readonly property int minimumWindowHeight: 500
    readonly property int margin: 12
    readonly property int headerHeight: 44
}
