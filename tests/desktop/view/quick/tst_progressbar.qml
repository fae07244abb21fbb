import QtQuick
import QtTest
import "qrc:/qml/controls"

// The busy bar's stripes stand still through a short wait, move once it
// lasts, and stand still again from the start of the next wait.
Item {
    width: 300; height: 40

    ZorvanIndeterminateProgressBar { id: bar; stillFor: 150; visible: false }

    TestCase {
        name: "IndeterminateProgressBar"
        when: windowShown

        function stripesX() { return bar.contentItem.children[0].x }

        function test_moves_only_once_the_wait_lasts() {
            for (const round of ["first wait", "next wait"]) {
                bar.visible = true
                const still = stripesX()
                wait(60)
                verify(!bar.moving, round)
                compare(stripesX(), still, round + ": still through a short wait")
                tryVerify(function () { return bar.moving }, 1000, round)
                tryVerify(function () { return stripesX() !== still }, 1000, round + ": moving once it lasts")
                bar.visible = false
                verify(!bar.moving, round + ": hidden")
            }
        }

        function test_a_determinate_bar_never_moves() {
            bar.indeterminate = false
            bar.visible = true
            wait(300)
            verify(!bar.moving)
            bar.visible = false
            bar.indeterminate = true
        }
    }
}
