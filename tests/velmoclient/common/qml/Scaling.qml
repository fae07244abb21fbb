import QtQml
import Test.Common 1.0

QtObject {
    property DoubleValueConverter level: DoubleValueConverter {
        storedValueUnit: "volt"
        displayValueUnit: "mV"
        displayValueDecimals: 1
        storedValue: 0.25
    }
    readonly property string shown: level.displayValueString
    readonly property double typed: level.convert("300")
    readonly property double zoom: RDpi.userZoomFactor * RDpi.systemZoomFactor
}
