import QtQuick

// The device face preview of two-by-two beltpacks and stations: 2 columns;
// the conference variants show conference keys.
KeyPreviewGrid {
    property int panelType: 0
    columns: 2
    conference: (panelType >= 272 && panelType <= 275) || (panelType >= 281 && panelType <= 284) || (panelType >= 289 && panelType <= 292)
}
