#include "MatrixFilterModel.h"

namespace zorvan_desktopclient {

// The list is held in the form QML reads, one int variant per matrix index, so
// the getter always hands out a copy and never a view of the filter's own list.
QList<int> MatrixFilterModel::matrixIndexListRaw() const
{
    QList<int> list;
    list.reserve(m_matrixIndexList.size());
    for (const QVariant& index : m_matrixIndexList)
        list.append(index.value<int>());
    return list;
}

void MatrixFilterModel::setMatrixIndexList(const QList<int>& list)
{
    QVariantList variants;
    variants.reserve(list.size());
    for (int index : list)
        variants.append(QVariant(index));
    setMatrixIndexList(variants);
}

} // namespace zorvan_desktopclient
