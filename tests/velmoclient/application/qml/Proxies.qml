import QtQml
import Test.Entity 1.0

QtObject {
    property TestProxy byAlias: TestProxy { entityAlias: "appModel" }
    property TestProxy byId: TestProxy { entityId: initialId }
    property TestProxy unbound: TestProxy {}
    readonly property string shownName: byAlias.data ? byAlias.data.objectName : "none"
}
