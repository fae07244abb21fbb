import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Style 1.0

Rectangle { width: 1; height: 26; color: Style.statusSeperatorColor }
