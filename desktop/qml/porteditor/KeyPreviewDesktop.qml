import QtQuick

// The device face preview of desktop panels: 8 columns, the first 8 keys on the lower row.
KeyPreviewGrid {
    columns: 8; gapsAfter: [3]; lowerRowFirst: true
}
