#include "view/EntityRowAdapter.h"
#include "view/ProxySupport.h"

#include <QAbstractItemModel>
#include <QQmlEngine>

namespace zorvan_desktopclient {

QmlEntityRowAdapter::QmlEntityRowAdapter(QObject* parent)
    : QObject(parent)
{
}

QObject* QmlEntityRowAdapter::at(QAbstractItemModel* model, int row) const
{
    if (!model || row < 0 || row >= model->rowCount())
        return nullptr;
    QObject* entity = model->data(model->index(row, 0), view::ModelDataRole).value<QObject*>();
    // Set whatever the current ownership reads: an object QML has not seen
    // yet reads as C++-owned, but would still be taken on return.
    if (entity)
        QQmlEngine::setObjectOwnership(entity, QQmlEngine::CppOwnership);
    return entity;
}

} // namespace zorvan_desktopclient
