#pragma once

#include <QMetaObject>
#include <QRect>
#include <QString>

namespace zorvan_desktopclient {
namespace docking {

// Enumerations for QML ("DockLocation.Left", "DockLocation.StartHidden").
class DockLocation {
    Q_GADGET
public:
    enum Location { Left = 1, Top = 2, Right = 3, Bottom = 4 };
    Q_ENUM(Location)
    enum Option { None = 0, StartHidden = 1 };
    Q_ENUM(Option)
};

// Where a closed or floated dock goes back to.
struct DockPlace {
    bool floating = false;
    QRect floatingGeometry;
    QString area;       // docking area name, empty: none known
    QString tabMate;    // a dock it shared a group with
    QString neighbour;  // a dock of the group it lay beside
    int side = DockLocation::Right;  // its side of the neighbour (or of the area)
    double share = 0.0;              // its part of that split, 0 for half
    double extent = 0.0;             // its width (left, right) or height there, in pixels; 0: share
};

} // namespace docking
} // namespace zorvan_desktopclient
