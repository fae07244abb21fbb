// The proxies and the alpha adapter over the client's own generated entities
// and list models, as the documents stack them.
#include "IntercomManagerItemViewModel.h"
#include "KeyAssignmentResource.h"
#include "MatrixResource.h"

#include "view/EntityAdapters.h"
#include "view/FilterProxyModels.h"
#include "view/SearchProxyModels.h"

#include <gtest/gtest.h>

namespace zorvan_desktopclient {
namespace {

TEST(RealEntities, PickerChainFiltersAndSortsManagerItems)
{
    auto local = MatrixResource::build();
    auto remote = MatrixResource::build();
    remote->setMatrixIndex(1);
    IntercomManagerItemViewModelProxyListModel items;
    struct Row {
        int index;
        int role;
        const char* name;
        QSharedPointer<MatrixResource> matrix;
    } const rows[] = {{3, 0, "CAM10", local}, {1, 0, "CAM9", local}, {2, 1, "CAM PL", local}, {4, 0, "CAM R", remote}, {5, 0, "DESK", local}};
    QList<QSharedPointer<KeyAssignmentResource>> resources;
    for (const Row& r : rows) {
        auto resource = KeyAssignmentResource::build();
        resource->setKeyAssignmentIndex(r.index);
        resource->setRole(r.role);
        resource->setAlpha_4(QString::fromLatin1(r.name));
        resource->setIsAssignable(true);
        resource->setMatrixResource(r.matrix);
        auto item = IntercomManagerItemViewModel::build();
        item->setKeyAssignmentResource(resource);
        items.append(item);
        resources << resource;
    }
    items.updateSync();
    ASSERT_EQ(items.rowCount(), 5);

    MatrixFilterProxyModel matrix;
    matrix.setSourceModel(&items);
    matrix.setMatrixIndexList({0});
    matrix.setIsFilterActive(true);
    AssignableResourceFilterProxyModel types;
    types.setSourceModel(&matrix);
    types.setAreFiltersActive(true);
    types.setIsP2P(true);
    AssignableResourceSearchProxyModel search;
    search.setSourceModel(&types);
    search.setSortByAlpha(true);
    search.sortList();
    search.setSearchQuery(QStringLiteral("cam"));

    QStringList shown;
    for (int row = 0; row < search.rowCount(); ++row) {
        auto* item = qobject_cast<IntercomManagerItemViewModel*>(search.index(row, 0).data(Qt::UserRole + 1).value<QObject*>());
        ASSERT_TRUE(item);
        shown << item->keyAssignmentResource()->alpha_4();
    }
    EXPECT_EQ(shown, (QStringList{"CAM9", "CAM10"}));
    EXPECT_EQ(search.getIndexByUuid(resources[4]->id()), 2) << "counted in the search's own source, the type filter";
}

TEST(RealEntities, AlphaAdapterReadsGeneratedResources)
{
    auto resource = KeyAssignmentResource::build();
    resource->setMatrixResource(MatrixResource::build());
    resource->setAlpha_4(QStringLiteral("CAM1"));
    QmlAlphaUtilityAdapter alpha;
    alpha.setKeyAssignmentResource(resource.data());
    EXPECT_EQ(alpha.alpha(), "CAM1");
}

} // namespace
} // namespace zorvan_desktopclient
