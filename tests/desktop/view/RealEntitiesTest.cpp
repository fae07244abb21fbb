// The proxies and the alpha adapter over the client's own generated entities
// and list models, as the documents stack them.
#include "InputAlphaResource.h"
#include "IntercomManagerItemViewModel.h"
#include "KeyAssignmentResource.h"
#include "MatrixResource.h"
#include "NameModel.h"
#include "entity/NameModelProxyListModel.h"

#include "view/EntityAdapters.h"
#include "view/FilterProxyModels.h"
#include "view/NameSearchProxyModel.h"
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

// The names search matches copies of the rows' texts; whatever changes the
// rows or writes their entities between two searches is found by the next.
TEST(RealEntities, NamesSearchFindsWhatChangedSinceTheLastSearch)
{
    NameModelProxyListModel rows;
    const auto addRow = [&](int index, const QString& name) {
        auto row = NameModel::build();
        auto resource = row->intercomManagerItemViewModel()->keyAssignmentResource();
        resource->setKeyAssignmentIndex(index);
        resource->setAlpha_4(name);
        rows.append(row);
        rows.updateSync();
        return row;
    };
    QList<QSharedPointer<NameModel>> kept;
    for (int i = 1; i <= 4; ++i)
        kept << addRow(i, QStringLiteral("CAM%1").arg(i));
    NameSearchProxyModel search;
    search.setSourceModel(&rows);
    search.sortList();
    search.setMinSearchLength(2);
    search.setIs4CharNamesEnabled(true);
    const auto found = [&](const QString& text) {
        search.setSearchQuery(QString());
        search.setSearchQuery(text);
        QList<int> indexes;
        for (int row = 0; row < search.rowCount(); ++row) {
            auto* name = qobject_cast<NameModel*>(search.index(row, 0).data(Qt::UserRole + 1).value<QObject*>());
            indexes << name->intercomManagerItemViewModel()->keyAssignmentResource()->keyAssignmentIndex();
        }
        return indexes;
    };
    EXPECT_EQ(found(QStringLiteral("CAM")), (QList<int>{1, 2, 3, 4}));

    kept[1]->intercomManagerItemViewModel()->keyAssignmentResource()->setAlpha_4(QStringLiteral("DESK"));
    EXPECT_EQ(found(QStringLiteral("CAM")), (QList<int>{1, 3, 4})) << "a rename";
    EXPECT_EQ(found(QStringLiteral("DESK")), QList<int>{2});

    // Another resource object of the same id, with another name.
    auto before = kept[2]->intercomManagerItemViewModel()->keyAssignmentResource();
    auto replaced = KeyAssignmentResource::build(before->id());
    replaced->setKeyAssignmentIndex(3);
    replaced->setAlpha_4(QStringLiteral("DESK3"));
    kept[2]->intercomManagerItemViewModel()->setKeyAssignmentResource(replaced);
    before.reset();
    EXPECT_EQ(found(QStringLiteral("DESK")), (QList<int>{2, 3})) << "a resource replaced under the same id";

    kept << addRow(15, QStringLiteral("DESK5"));
    EXPECT_EQ(found(QStringLiteral("DESK")), (QList<int>{2, 3, 15})) << "a new row";

    kept[0]->intercomManagerItemViewModel()->inputAlphaResource()->setAlpha_4(QStringLiteral("MIC1"));
    EXPECT_TRUE(found(QStringLiteral("MIC")).isEmpty()) << "input names are searched only when shown";
    search.setIsInputAlphasEnabled(true);
    EXPECT_EQ(search.rowCount(), 1) << "input names shown";
    EXPECT_EQ(found(QStringLiteral("MIC")), QList<int>{1});

    search.setSearchByPortNumber(true);
    EXPECT_EQ(found(QStringLiteral("15")), QList<int>{15}) << "by the resource number";
    search.setIsInvertedMatch(true);
    EXPECT_EQ(found(QStringLiteral("DESK")), (QList<int>{1, 4}));
}

} // namespace
} // namespace zorvan_desktopclient
