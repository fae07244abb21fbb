import QtQuick

// The device face preview of 16-key and expansion panels: one row with a gap after the 8th key.
KeyPreviewGrid {
    columns: 16; gapsAfter: [7]; wideGapAfter: 7
}
