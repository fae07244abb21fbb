#pragma once

// A stand-in for an entity list: rows give their object through "modelData"
// (role 257), as every entity list does. Row objects are plain QObjects whose
// values are dynamic properties named as the entities' properties.

#include <QAbstractListModel>
#include <QObject>
#include <QUuid>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace viewtest {

class ObjectListModel : public QAbstractListModel {
public:
    explicit ObjectListModel(QObject* parent = nullptr)
        : QAbstractListModel(parent)
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount() || role != Qt::UserRole + 1)
            return {};
        return QVariant::fromValue<QObject*>(rows_[static_cast<size_t>(index.row())]);
    }

    QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole + 1, "modelData"}}; }

    void append(QObject* row)
    {
        const int at = rowCount();
        beginInsertRows(QModelIndex(), at, at);
        rows_.push_back(row);
        endInsertRows();
    }

    void touch(int row) { emit dataChanged(index(row), index(row)); }
    QObject* at(int row) const { return rows_[static_cast<size_t>(row)]; }

private:
    std::vector<QObject*> rows_;
};

// Objects with dynamic properties, owned by one parent for the test's life.
class Objects {
public:
    QObject* make(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        auto* object = new QObject(&owner_);
        object->setProperty("id", QUuid::createUuid());
        for (const auto& [name, v] : values)
            object->setProperty(name, v);
        return object;
    }

private:
    QObject owner_;
};

inline QVariant refTo(QObject* object)
{
    return QVariant::fromValue<QObject*>(object);
}

} // namespace viewtest
