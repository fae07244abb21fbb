import QtQuick

// The two-by-two beltpack and station: one 2 x 2 grid of the panel's keys
// with one page choice below it.
DeviceView {
    beltPack: true
}
