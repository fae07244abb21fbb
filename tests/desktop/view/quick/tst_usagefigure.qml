import QtQuick
import QtTest
import App.Style 1.0
import "qrc:/qml/configuration"

// A usage figure shows its band by the mark's colour and draws the figure in
// the band's readable text colour, at the edges of the bands.
Item {
    width: 200; height: 100

    UsageFigure { id: figure; text: usage + " %" }

    TestCase {
        name: "UsageFigure"
        when: windowShown

        function test_band_colours_data() {
            return [
                { tag: "0 %", usage: 0, mark: Style.usage.success, text: Style.usage.successText },
                { tag: "80 %", usage: 80, mark: Style.usage.success, text: Style.usage.successText },
                { tag: "81 %", usage: 81, mark: Style.usage.caution, text: Style.usage.cautionText },
                { tag: "99 %", usage: 99, mark: Style.usage.caution, text: Style.usage.cautionText },
                { tag: "100 %", usage: 100, mark: Style.usage.failure, text: Style.usage.failureText },
                { tag: "negative", usage: -1, mark: Style.usage.failure, text: Style.usage.failureText },
            ]
        }
        function test_band_colours(data) {
            figure.usage = data.usage
            const mark = findChild(figure, "usageMark")
            const label = findChild(figure, "usageText")
            verify(Qt.colorEqual(mark.color, data.mark), "mark " + mark.color)
            verify(Qt.colorEqual(label.color, data.text), "text " + label.color)
            compare(label.text, data.usage + " %")
            verify(!Qt.colorEqual(label.color, mark.color) || data.usage <= 80, "the caution and failure figures are not drawn in their band colour")
        }
    }
}
