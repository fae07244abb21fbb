import QtQuick

// The device face preview of one-by-four beltpacks: one row from right to left, in the style's own activity colours.
KeyPreviewGrid {
    columns: 4; rightToLeft: true; useDefaultColors: true
}
