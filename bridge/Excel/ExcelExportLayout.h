#pragma once

namespace OrvelBridge {

// What of a configuration decides the Excel export's sheets and columns: taken
// where the configuration may be read (the request's turn on the worker), so
// that the workbook can be built on another thread from it and the resource
// list alone.
struct ExcelExportLayout {
    bool unicode = false;
    bool inputAlphas = false;
    bool secondaryDescriptions = false;
    bool remoteScroll = false; // function-level trunk and remote-client scroll
    bool tavScroll = false;
    bool trunking = false;
    bool tarn = false;
};

} // namespace OrvelBridge
