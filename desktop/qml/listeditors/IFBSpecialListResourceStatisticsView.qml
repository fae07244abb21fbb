import QtQuick

// The IFB special list's member count: the same view as the special list's.
SpecialListResourceStatisticsView {}
