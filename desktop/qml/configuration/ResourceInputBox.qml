import QtQuick
import "../controls"

// A count's input: selected whole on focus; Escape brings the old text back
// and sends nothing.
InputField {
    id: root
    property var validatorPattern: /^(0|[1-9][0-9]{0,2})$/
    signal editingDone(int value)
    width: 64
    height: 24
    maximumLength: 3
    validator: RegularExpressionValidator { regularExpression: root.validatorPattern }
    onActiveFocusChanged: {
        if (activeFocus) {
            oldText = text
            selectAll()
        } else {
            deselect()
        }
    }
    onEditingFinished: {
        if (cancelling) {
            text = oldText
            return
        }
        if (acceptableInput)
            editingDone(parseInt(text))
    }
}
