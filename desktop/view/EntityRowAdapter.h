#pragma once

#include <QObject>

class QAbstractItemModel;

namespace zorvan_desktopclient {

// Hands QML one row of an entity list (role 257, "modelData") by position.
// The entity stays owned by C++: an object that a method returns to QML is
// otherwise given to the JavaScript collector, which would delete an entity
// that its shared pointers still hold.
class QmlEntityRowAdapter : public QObject {
    Q_OBJECT
public:
    explicit QmlEntityRowAdapter(QObject* parent = nullptr);

    // The entity at `row`, or null for no model or a row out of range.
    Q_INVOKABLE QObject* at(QAbstractItemModel* model, int row) const;
};

} // namespace zorvan_desktopclient
