#pragma once

#include <velmoclient/Entity.h>
#include <velmoclient/EntityProvider.h>

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <utility>

namespace zorvan_desktopclient {

// Hands an entity to QML: entities are owned by shared pointers and have no
// QObject parent, so QML's collector must never take one.
void keepOwnedByCpp(QObject* object);

// What every entity list shows to QML, whatever its element type: the count,
// the one "modelData" role and the folded rebuild.
class EntityListModelBase : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int length READ count NOTIFY countChanged)

public:
    static constexpr int ModelDataRole = Qt::UserRole + 1;

    explicit EntityListModelBase(QObject* parent = nullptr);

    int count() const { return visibleCount(); }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void flagDirtyAsync();
    void flagDirtySync();
    void updateAsync();
    void updateSync();
    void updateCounter();
    static const QModelIndex& noParent();

signals:
    void countChanged();
    void resort();

public slots:
    void doUpdate();

protected:
    virtual int visibleCount() const = 0;
    virtual QObject* visibleObject(int row) const = 0;
    // Brings the visible rows to the candidates, announcing each row change.
    virtual void rebuild() = 0;

    // The row notifications of the rebuild, for the typed template.
    void announceRemove(int first, int last) { beginRemoveRows(noParent(), first, last); }
    void announceRemoved() { endRemoveRows(); }
    void announceInsert(int row) { beginInsertRows(noParent(), row, row); }
    void announceInsert(int first, int last) { beginInsertRows(noParent(), first, last); }
    void announceInserted() { endInsertRows(); }
    void announceLayoutChanging();
    void announceLayoutChanged();
    void movePersistent(int from, int to) { changePersistentIndex(index(from, 0), index(to, 0)); }

    bool dirty_ = false;

private:
    int reportedCount_ = 0;
    bool updateQueued_ = false;
};

// The list of entities of one type: the source list the handlers edit, and the
// visible list (sorted and filtered) that views see, rebuilt in one folded pass.
template <typename E>
class EntityListModel : public EntityListModelBase {
public:
    using Pointer = QSharedPointer<E>;
    using List = QList<Pointer>;

    explicit EntityListModel(QObject* parent = nullptr) : EntityListModelBase(parent) {}

    // Source-list edits; each schedules one folded rebuild.
    void append(Pointer e)
    {
        if (!e || contains(e.data()))
            return;
        if (membersKept_)
            members_.insert(e.data());
        source_.append(std::move(e));
        flagDirtyAsync();
    }
    // Many rows at once, in order, as one edit: nulls and rows already in the
    // list are left out, as append() leaves them out.
    void append(const List& rows)
    {
        keepMembers();
        members_.reserve(source_.size() + rows.size());
        source_.reserve(source_.size() + rows.size());
        bool added = false;
        for (const Pointer& row : rows) {
            if (!row || members_.contains(row.data()))
                continue;
            members_.insert(row.data());
            source_.append(row);
            added = true;
        }
        if (added)
            flagDirtyAsync();
    }
    void append(const velmoclient::EntityProvider* provider, const QUuid& id)
    {
        if (provider == nullptr)
            return;
        append(qSharedPointerObjectCast<E>(provider->getById(id)));
    }
    void insertSorted(Pointer e, const std::function<int(const E*, const E*)>& compare)
    {
        if (!e)
            return;
        for (const Pointer& row : source_) {
            if (row && row->getId() == e->getId())
                return;
        }
        int at = source_.size();
        for (int i = 0; i < source_.size(); ++i) {
            if (source_[i] && compare(source_[i].data(), e.data()) > 0) {
                at = i;
                break;
            }
        }
        if (membersKept_)
            members_.insert(e.data());
        source_.insert(at, std::move(e));
        flagDirtyAsync();
    }
    void remove(int i)
    {
        if (i < 0 || i >= source_.size())
            return;
        forget(source_[i].data());
        source_.removeAt(i);
        flagDirtyAsync();
    }
    void remove(const QUuid& id)
    {
        for (int i = 0; i < source_.size(); ++i) {
            if (source_[i] && source_[i]->getId() == id) {
                forget(source_[i].data());
                source_.removeAt(i);
                flagDirtyAsync();
                return;
            }
        }
    }
    void clear()
    {
        if (source_.isEmpty())
            return;
        source_.clear();
        members_.clear();
        membersKept_ = false;
        flagDirtyAsync();
    }
    void sort(const std::function<bool(const E*, const E*)>& less)
    {
        if (source_.isEmpty())
            return;
        std::sort(source_.begin(), source_.end(),
                  [&less](const Pointer& a, const Pointer& b) { return less(a.data(), b.data()); });
        flagDirtyAsync();
    }

    void setVisibleSort(const std::function<bool(const E*, const E*)>& less) { visibleSort_ = less; }
    void setVisibleFilter(const std::function<bool(E*)>& filter) { visibleFilter_ = filter; }
    void setVisibleCountFilter(const std::function<bool(E*, int)>& filter) { visibleCountFilter_ = filter; }

    // Row at a position of the source list (null past the visible rows).
    E* get(int row) const
    {
        if (row < 0 || row >= visibleCount() || row >= source_.size())
            return nullptr;
        return source_[row].data();
    }
    E* get(const QModelIndex& index) const { return index.isValid() ? get(index.row()) : nullptr; }
    // Row as shown.
    E* visibleAt(int row) const
    {
        if (row < 0 || row >= visibleCount())
            return nullptr;
        return visible_[row < gapAt_ ? row : row + gapSize_].data();
    }
    E* visibleAt(const QModelIndex& index) const { return index.isValid() ? visibleAt(index.row()) : nullptr; }

    const List& list() const { return source_; }
    typename List::const_iterator cBegin() const { return source_.cbegin(); }
    typename List::const_iterator cEnd() const { return source_.cend(); }
    typename List::const_iterator constBegin() const { return source_.cbegin(); }
    typename List::const_iterator constEnd() const { return source_.cend(); }

    // One row's data changed (lists without visible sort or filters).
    void changed(const E* e)
    {
        for (int i = 0; i < source_.size(); ++i) {
            if (source_[i].data() == e) {
                const QModelIndex at = index(i, 0);
                emit dataChanged(at, at, {});
                return;
            }
        }
    }

protected:
    int visibleCount() const override { return static_cast<int>(visible_.size()) - gapSize_; }
    QObject* visibleObject(int row) const override { return visibleAt(row); }

    void rebuild() override
    {
        List candidates = source_;
        if (visibleSort_) {
            std::sort(candidates.begin(), candidates.end(),
                      [this](const Pointer& a, const Pointer& b) { return visibleSort_(a.data(), b.data()); });
        }
        // One pass each: removing row by row would move the tail every time.
        if (visibleFilter_)
            candidates.removeIf([this](const Pointer& row) { return !visibleFilter_(row.data()); });
        if (visibleCountFilter_) {
            const int n = static_cast<int>(candidates.size());
            candidates.removeIf([this, n](const Pointer& row) { return !visibleCountFilter_(row.data(), n); });
        }
        if (visible_.isEmpty()) {
            // Nothing shown yet: every candidate is inserted in order, nothing
            // moves. One insertion for all rows, so that proxies and views take
            // a list of thousands in one pass rather than row by row.
            if (candidates.isEmpty())
                return;
            for (const Pointer& row : candidates)
                keepOwnedByCpp(row.data());
            announceInsert(0, static_cast<int>(candidates.size()) - 1);
            visible_ = std::move(candidates);
            announceInserted();
            return;
        }
        // A hash of the candidates keeps removal and insertion linear even for
        // lists of thousands of rows.
        QHash<const E*, int> wanted;
        wanted.reserve(candidates.size());
        for (int i = 0; i < candidates.size(); ++i)
            wanted.insert(candidates[i].data(), i);
        removeUnwanted(wanted);
        QHash<const E*, int> shown;
        shown.reserve(visible_.size());
        for (int i = 0; i < visible_.size(); ++i)
            shown.insert(visible_[i].data(), i);
        // New rows go to the end in one insertion, then move into place.
        List added;
        for (const Pointer& candidate : candidates) {
            if (!shown.contains(candidate.data()))
                added.append(candidate);
        }
        if (!added.isEmpty()) {
            const int first = static_cast<int>(visible_.size());
            announceInsert(first, first + static_cast<int>(added.size()) - 1);
            for (const Pointer& row : added) {
                keepOwnedByCpp(row.data());
                shown.insert(row.data(), static_cast<int>(visible_.size()));
                visible_.append(row);
            }
            announceInserted();
        }
        bool moved = false;
        for (int i = 0; i < visible_.size() && i < candidates.size(); ++i) {
            const E* want = candidates[i].data();
            if (visible_[i].data() == want)
                continue;
            const int j = shown.value(want, -1);
            if (j < 0 || j == i)
                continue;
            if (!moved) {
                announceLayoutChanging();
                moved = true;
            }
            // Swap rows i and j, persistent indexes following both ways.
            std::swap(visible_[i], visible_[j]);
            shown.insert(visible_[j].data(), j);
            shown.insert(visible_[i].data(), i);
            swapPersistent(i, j);
        }
        if (moved)
            announceLayoutChanged();
    }

private:
    // Short lists are searched; from this length on a set of the rows is kept,
    // so that filling a list of thousands row by row stays linear.
    static constexpr int KeptFrom = 32;

    bool contains(const E* row)
    {
        if (!membersKept_ && source_.size() >= KeptFrom)
            keepMembers();
        if (membersKept_)
            return members_.contains(row);
        for (const Pointer& candidate : std::as_const(source_)) {
            if (candidate.data() == row)
                return true;
        }
        return false;
    }
    void keepMembers()
    {
        if (membersKept_)
            return;
        members_.reserve(source_.size());
        for (const Pointer& row : std::as_const(source_))
            members_.insert(row.data());
        membersKept_ = true;
    }
    // A row leaves (no row is in the list twice: append and insertSorted
    // leave out what is there).
    void forget(const E* row)
    {
        if (membersKept_)
            members_.remove(row);
    }

    // Rows leave in runs, the last run first: a view takes a list of thousands
    // in a few notifications instead of one per row. The rows kept close up
    // behind a gap, each moved once; between the notifications the rows shown
    // are those before the gap and those after it.
    void removeUnwanted(const QHash<const E*, int>& wanted)
    {
        const int n = static_cast<int>(visible_.size());
        int kept = n;  // rows kept so far sit at [kept, n)
        int read = n;  // rows [0, read) are still to be looked at
        while (read > 0) {
            if (wanted.contains(visible_[read - 1].data())) {
                --read;
                --kept;
                if (kept != read)
                    visible_[kept] = std::move(visible_[read]);
                continue;
            }
            int first = read - 1;
            while (first > 0 && !wanted.contains(visible_[first - 1].data()))
                --first;
            gapAt_ = read;
            gapSize_ = kept - read;
            announceRemove(first, read - 1);
            for (int i = first; i < read; ++i)
                visible_[i].reset();
            gapAt_ = first;
            gapSize_ = kept - first;
            announceRemoved();
            read = first;
        }
        if (kept > 0)
            visible_.remove(0, kept);
        gapAt_ = 0;
        gapSize_ = 0;
    }

    void swapPersistent(int i, int j)
    {
        const QModelIndexList persistent = persistentIndexList();
        QModelIndexList from;
        QModelIndexList to;
        for (const QModelIndex& p : persistent) {
            if (p.row() == i) {
                from.append(p);
                to.append(index(j, 0));
            } else if (p.row() == j) {
                from.append(p);
                to.append(index(i, 0));
            }
        }
        if (!from.isEmpty())
            changePersistentIndexList(from, to);
    }

    List source_;
    QSet<const E*> members_;
    bool membersKept_ = false;
    List visible_;
    // The rows of visible_ that have left while a removal is announced.
    int gapAt_ = 0;
    int gapSize_ = 0;
    std::function<bool(E*)> visibleFilter_;
    std::function<bool(E*, int)> visibleCountFilter_;
    std::function<bool(const E*, const E*)> visibleSort_;
};

} // namespace zorvan_desktopclient
