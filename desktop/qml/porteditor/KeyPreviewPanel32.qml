import QtQuick

// The device face preview of 32-key panels: 16 columns, the first 16 keys on the lower row.
KeyPreviewGrid {
    columns: 16; gapsAfter: [3, 7, 11]; wideGapAfter: 7; lowerRowFirst: true
}
