/*
 * Serves the visible rows of an entity list as a table, one entity per row and one property per
 * column. A request passes from data() through visibleAt() to the row entity, then cellValue()
 * picks the property by column number, while kColumns supplies the matching header text and cell
 * kind. The column number is the shared key, so the Column enum, kColumns and the switch in
 * cellValue() have to stay in step. Sorting, filtering and row notifications come from the
 * EntityListModel base.
 */
#include "entity/NameModelProxyListModel.h"

#include "InputAlphaResource.h"
#include "IntercomManagerItemViewModel.h"
#include "KeyAssignmentResource.h"

#include <array>

namespace zorvan_desktopclient {

// Named, not anonymous: the entity sources are built as unity batches.
namespace name_table {

// Static texts of one column. An entry's position in kColumns is its column number, so a new
// column needs its entry at the same place as in the Column enum. An entry left out at the end
// still compiles and leaves null texts there.
struct ColumnText {
    const char* header;
    const char* kind;
};

// Header text and cell kind of each column, in column order. The name groups
// repeat their header texts, so views tell them apart by column or by kind.
constexpr std::array<ColumnText, NameModelProxyListModel::ColumnCount> kColumns{{
    {"", "changeIndicator"},
    {"Type", "resourceType"},
    {"#", "resourceIndex"},
    {"4", "name_4"},
    {"6", "name_6"},
    {"8", "name_8"},
    {"8U", "name_8U"},
    {"4", "inputName_4"},
    {"6", "inputName_6"},
    {"8", "inputName_8"},
    {"8U", "inputName_8U"},
    {"Description 1", "description"},
    {"Description 2", "descriptionEx"},
    {"LOCAL", "boolValue"},
    {"RC", "boolValue"},
    {"R KP", "boolValue"},
    {"TAV", "boolValue"},
    {"4", "trunkedName_4"},
    {"6", "trunkedName_6"},
    {"8", "trunkedName_8"},
    {"8U", "trunkedName_8U"},
}};

// Has to pass before kColumns is indexed, because operator[] checks no bounds. With 21 columns, 0
// to 20 pass while -1 and 21 do not.
bool isColumn(int column)
{
    return column >= 0 && column < NameModelProxyListModel::ColumnCount;
}

} // namespace name_table

NameModelProxyListModel::NameModelProxyListModel(QObject* parent) : EntityListModel<NameModel>(parent) {}

NameModel* NameModelProxyListModel::getVisible(int row) const
{
    // index() checks the row against rowCount(), so a row out of range becomes an invalid index
    // and ends as null.
    return getVisible(index(row, 0));
}

NameModel* NameModelProxyListModel::getVisible(const QModelIndex& index) const
{
    return visibleAt(index);
}

int NameModelProxyListModel::rowCount(const QModelIndex& parent) const
{
    // While a removal is being announced, visibleCount() leaves out the gap: 10 stored rows with a
    // gap of 3 count as 7.
    return parent.isValid() ? 0 : visibleCount();
}

int NameModelProxyListModel::columnCount(const QModelIndex&) const
{
    // index() checks columns against this number too, so without it no index beyond column 0 would
    // be valid.
    return ColumnCount;
}

QVariant NameModelProxyListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    NameModel* row = visibleAt(index.row());
    if (row == nullptr)
        return {};
    switch (role) {
    case ModelDataRole:
        return QVariant::fromValue(static_cast<QObject*>(row));
    case TableDataRole:
        return cellValue(*row, index.column());
    case IdRole:
        return QVariant::fromValue(row->getId());
    case RoleType:
        if (!name_table::isColumn(index.column()))
            return {};
        return QString::fromLatin1(name_table::kColumns[index.column()].kind);
    default:
        // The display role ends here as well, so cell text has to be asked for through
        // TableDataRole.
        return {};
    }
}

QVariant NameModelProxyListModel::cellValue(const NameModel& row, int column)
{
    // The item is dereferenced whatever the column, so each row needs one; resource and input are
    // dereferenced just in the cases that read them.
    const auto item = row.intercomManagerItemViewModel();
    const auto resource = item->keyAssignmentResource();
    const auto input = item->inputAlphaResource();
    switch (column) {
    case CHANGE_INDICATOR: return item->changeCount();
    case RESOURCE_TYPE: return resource->role();
    case RESOURCE_INDEX: return resource->keyAssignmentIndex();
    case NAME_4: return resource->alpha_4();
    case NAME_6: return resource->alpha_6();
    case NAME_8: return resource->alpha_8();
    case NAME_8U: return resource->alpha_8U();
    case INPUT_4: return input->alpha_4();
    case INPUT_6: return input->alpha_6();
    case INPUT_8: return input->alpha_8();
    case INPUT_8U: return input->alpha_8U();
    case DESCRIPTION: return resource->description();
    case DESCRIPTION_EX: return resource->descriptionEx();
    case LOCAL_VIS: return resource->isScrollLocalSet();
    case REMOTE_CLIENT_VIS: return resource->isScrollKeltoEditSet();
    case REMOTE_KEYPANEL_VIS: return resource->isScrollTrunkSet();
    case TAV_VIS: return resource->isScrollTavMirelSet();
    case TRUNK_4: return resource->trunkedAlpha_4();
    case TRUNK_6: return resource->trunkedAlpha_6();
    case TRUNK_8: return resource->trunkedAlpha_8();
    case TRUNK_8U: return resource->trunkedAlpha_8U();
    default: return {};
    }
}

QVariant NameModelProxyListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        if (!name_table::isColumn(section))
            return {};
        return QString::fromLatin1(name_table::kColumns[section].header);
    }
    if (orientation == Qt::Vertical)
        return section + 1;
    return {};
}

Qt::ItemFlags NameModelProxyListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool NameModelProxyListModel::setData(const QModelIndex& index, const QVariant&, int role)
{
    if (!index.isValid())
        return false;
    // The announced role is the one passed in, so a view that filters by role rereads just that
    // one.
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> NameModelProxyListModel::roleNames() const
{
    return {
        {Qt::DisplayRole, QByteArrayLiteral("display")},
        {ModelDataRole, QByteArrayLiteral("modelData")},
        {TableDataRole, QByteArrayLiteral("tabledata")},
        {RoleType, QByteArrayLiteral("roleType")},
        {IdRole, QByteArrayLiteral("idRole")},
    };
}

} // namespace zorvan_desktopclient
