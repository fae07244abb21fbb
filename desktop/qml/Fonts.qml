pragma Singleton
import QtQuick

QtObject {
    readonly property int normal: 13
    readonly property int small: 11
    readonly property int title: 20
}
