#pragma once

#include "entity/EntityListModel.h"
#include "NameModel.h"

#include <QHash>
#include <QModelIndex>
#include <QVariant>

namespace zorvan_desktopclient {

// The rows of the name editor: the entity list of name rows that is also a
// 21-column table. Role 257 hands out the row entity, 258 a cell's value, 259
// the kind of cell (which picks the delegate) and 260 the row's id; the display
// role names the header texts only. setData stores nothing: it asks the views
// to read the cell again.
class NameModelProxyListModel : public EntityListModel<NameModel> {
    Q_OBJECT

public:
    enum Roles {
        ModelDataRole = Qt::UserRole + 1,
        TableDataRole = Qt::UserRole + 2,
        RoleType = Qt::UserRole + 3,
        IdRole = Qt::UserRole + 4,
    };
    Q_ENUM(Roles)

    // The columns, numbered as the name editor's table document numbers them.
    enum Column {
        CHANGE_INDICATOR,
        RESOURCE_TYPE,
        RESOURCE_INDEX,
        NAME_4,
        NAME_6,
        NAME_8,
        NAME_8U,
        INPUT_4,
        INPUT_6,
        INPUT_8,
        INPUT_8U,
        DESCRIPTION,
        DESCRIPTION_EX,
        LOCAL_VIS,
        REMOTE_CLIENT_VIS,
        REMOTE_KEYPANEL_VIS,
        TAV_VIS,
        TRUNK_4,
        TRUNK_6,
        TRUNK_8,
        TRUNK_8U,
        ColumnCount
    };

    explicit NameModelProxyListModel(QObject* parent = nullptr);

    Q_INVOKABLE zorvan_desktopclient::NameModel* getVisible(int row) const;
    Q_INVOKABLE zorvan_desktopclient::NameModel* getVisible(const QModelIndex& index) const;

    // A flat table: cells have no children.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

private:
    static QVariant cellValue(const NameModel& row, int column);
};

} // namespace zorvan_desktopclient
