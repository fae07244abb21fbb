#include "view/SortProxyModels.h"

#include "view/ProxySupport.h"

namespace zorvan_desktopclient {

using namespace view;

MemberListSortProxyModel::MemberListSortProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void MemberListSortProxyModel::setAlphaFormat(int value)
{
    if (!assign(alphaFormat_, value))
        return;
    emit alphaFormatChanged();
    invalidate();
}

void MemberListSortProxyModel::setSortByAlpha(bool value)
{
    if (!assign(sortByAlpha_, value))
        return;
    emit sortByAlphaChanged();
    invalidate();
}

bool MemberListSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QObject* l = ref(rowEntity(left), "memberDetail");
    const QObject* r = ref(rowEntity(right), "memberDetail");
    if (!rowEntity(left) || !rowEntity(right))
        return false;
    const int lrole = number(l, "role");
    const int rrole = number(r, "role");
    if (lrole != rrole)
        return roleCompare(lrole, rrole);
    if (sortByAlpha_)
        return alphaOf(l, alphaFormat_) < alphaOf(r, alphaFormat_);
    return number(l, "keyAssignmentIndex") < number(r, "keyAssignmentIndex");
}

PartyLineSortProxyModel::PartyLineSortProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void PartyLineSortProxyModel::setAlphaFormat(int value)
{
    if (!assign(alphaFormat_, value))
        return;
    emit alphaFormatChanged();
    invalidate();
}

void PartyLineSortProxyModel::setSortByAlpha(bool value)
{
    if (!assign(sortByAlpha_, value))
        return;
    emit sortByAlphaChanged();
    invalidate();
}

void PartyLineSortProxyModel::setSortByListener(bool value)
{
    if (!assign(sortByListener_, value))
        return;
    emit sortByListenerChanged();
    if (value)
        invalidate();
}

void PartyLineSortProxyModel::setSortByTalker(bool value)
{
    if (!assign(sortByTalker_, value))
        return;
    emit sortByTalkerChanged();
    if (value)
        invalidate();
}

void PartyLineSortProxyModel::setSortByNotLT(bool value)
{
    if (!assign(sortByNotLT_, value))
        return;
    emit sortByNotLTChanged();
    if (value)
        invalidate();
}

void PartyLineSortProxyModel::setSortByIgnoreLT(bool value)
{
    if (!assign(sortByIgnoreLT_, value))
        return;
    emit sortByIgnoreLTChanged();
    if (value)
        invalidate();
}

bool PartyLineSortProxyModel::indexAlphaSort(const QObject* left, const QObject* right) const
{
    const QObject* l = ref(left, "memberDetail");
    const QObject* r = ref(right, "memberDetail");
    if (sortByAlpha_) {
        const QString la = alphaOf(l, alphaFormat_);
        const QString ra = alphaOf(r, alphaFormat_);
        if (la != ra)
            return la < ra;
    }
    return number(l, "keyAssignmentIndex") < number(r, "keyAssignmentIndex");
}

bool PartyLineSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QObject* l = rowEntity(left);
    const QObject* r = rowEntity(right);
    if (!l || !r)
        return false;
    // Group 0 leads; the first switch set in this order decides the grouping.
    const auto group = [this](const QObject* member) {
        const bool listener = flag(member, "isListener");
        const bool talker = flag(member, "isTalker");
        if (sortByNotLT_)
            return (!listener && !talker) ? 0 : 1;
        if (sortByListener_)
            return listener ? 0 : 1;
        if (sortByTalker_)
            return talker ? 0 : 1;
        return 0;
    };
    const int lg = group(l);
    const int rg = group(r);
    if (lg != rg)
        return lg < rg;
    return indexAlphaSort(l, r);
}

IntercomConnectionListSortProxyModel::IntercomConnectionListSortProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void IntercomConnectionListSortProxyModel::setHideActiveIntercom(bool value)
{
    if (!assign(hideActiveIntercom_, value))
        return;
    emit hideActiveIntercomChanged();
    invalidateFilter();
}

void IntercomConnectionListSortProxyModel::setActiveIntercomConnectionString(const QString& value)
{
    if (!assign(activeIntercomConnectionString_, value))
        return;
    emit activeIntercomConnectionStringChanged();
    invalidateFilter();
}

bool IntercomConnectionListSortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!hideActiveIntercom_)
        return true;
    const QObject* entry = rowEntity(sourceModel(), sourceRow, sourceParent);
    return text(entry, "connectionString") != activeIntercomConnectionString_;
}

bool IntercomConnectionListSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QObject* l = rowEntity(left);
    const QObject* r = rowEntity(right);
    if (!l || !r)
        return false;
    const QVariant lt = value(l, "lastConnectionTimestamp");
    const QVariant rt = value(r, "lastConnectionTimestamp");
    return QVariant::compare(lt, rt) == QPartialOrdering::Greater;
}

WorkspaceListSortProxyModel::WorkspaceListSortProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void WorkspaceListSortProxyModel::setWorkspaceFileCount(int value)
{
    if (!assign(workspaceFileCount_, value))
        return;
    emit workspaceFileCountChanged();
    invalidateList();
}

bool WorkspaceListSortProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QObject* l = rowEntity(left);
    const QObject* r = rowEntity(right);
    if (!l || !r)
        return false;
    return value(l, "timeSinceLastOpened").toULongLong() > value(r, "timeSinceLastOpened").toULongLong();
}

} // namespace zorvan_desktopclient
