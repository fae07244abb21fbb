import QtQuick
import QtTest
import "qrc:/qml/dialogs"

// The IPv4 field as a user types into it: the automatic dots, and input that
// cannot become an address refused or flagged.
Item {
    id: scene
    width: 400
    height: 200

    IPAddressInput { id: ip; width: 260; y: 20 }
    DNSInput { id: dns; width: 260; y: 80 }

    TestCase {
        name: "IPAddressInput"
        when: windowShown

        function init() {
            ip.clear()
            ip.errorText = ""
            ip.forceActiveFocus()
        }

        function type(keys) {
            for (const ch of keys)
                keyClick(ch)
        }

        function test_automaticDots_data() {
            return [
                { tag: "dot after three digits", keys: "192", text: "192." },
                { tag: "dot after two digits when no three-digit octet can follow", keys: "30", text: "30." },
                { tag: "dot after a zero", keys: "0", text: "0." },
                { tag: "no dot while the octet can grow", keys: "25", text: "25" },
                { tag: "whole address", keys: "1921681.10", text: "192.168.1.10" },
                { tag: "dot typed after an automatic dot stays single", keys: "192.", text: "192." },
                { tag: "fourth octet above 255 undone", keys: "1921681.256", text: "192.168.1.25" },
                { tag: "digit after a leading zero in the fourth octet undone", keys: "1921681.05", text: "192.168.1.0" },
            ]
        }
        function test_automaticDots(data) {
            type(data.keys)
            compare(ip.text, data.text)
        }

        function test_dotInsertedBeforeTheDigitThatCannotFollow() {
            type("30")
            keyClick(Qt.Key_Backspace)
            compare(ip.text, "30")
            type("5")
            compare(ip.text, "30.5")
        }

        function test_validity_data() {
            return [
                { tag: "plain", text: "10.0.0.1", valid: true, error: "" },
                { tag: "first octet 224", text: "224.0.0.1", valid: false, error: "Must start with value between 1 and 223." },
                { tag: "octet of 300", text: "10.300.0.1", valid: false, error: "Values greater than 255 are invalid." },
                { tag: "leading zero in the first octet", text: "010.0.0.1", valid: false, error: "" },
                { tag: "three octets", text: "10.0.0", valid: false, error: "" },
                { tag: "first octet zero", text: "0.1.2.3", valid: false, error: "" },
            ]
        }
        function test_validity(data) {
            ip.text = data.text
            compare(ip.validInput, data.valid)
            compare(ip.errorText, data.error)
            compare(ip.invalid, data.error !== "")
        }

        function test_typedErrorShowsItsToolTip() {
            type("224")
            compare(ip.text, "224.")
            compare(ip.errorText, "Must start with value between 1 and 223.")
            verify(ip.showError)
        }

        function test_lettersAndOverlongInputRefused() {
            type("1a2")
            keyClick(Qt.Key_Minus)
            compare(ip.text, "12")
            ip.text = "111.111.111.111"
            type("1")
            compare(ip.text.length, 15)
        }

        function test_escapeClears() {
            type("10")
            keyClick(Qt.Key_Escape)
            compare(ip.text, "")
        }

        function test_dnsAcceptsHostNamesOnly() {
            dns.forceActiveFocus()
            dns.clear()
            for (const ch of "studio-1")
                keyClick(ch)
            for (const ch of ".a _")
                keyClick(ch)
            compare(dns.text, "studio-1.a")
            verify(dns.validInput)
        }
    }
}
