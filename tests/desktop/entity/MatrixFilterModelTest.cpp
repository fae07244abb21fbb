// The matrix filter's index list: integers for the handlers, variants for QML.
#include "MatrixFilterModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace zorvan_desktopclient {
namespace {

// The setter compares the new list with the stored one element by element and in order, and emits
// only when they differ.
TEST(MatrixFilterModelTest, ListChangesOnlyWhenElementsOrOrderDiffer)
{
    auto filter = MatrixFilterModel::build();
    QSignalSpy spy(filter.data(), &MatrixFilterModel::matrixIndexListChanged);

    filter->setMatrixIndexList(QList<int>{0, 3});
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<QVariantList>(), (QVariantList{0, 3}));

    filter->setMatrixIndexList(QList<int>{0, 3});
    EXPECT_EQ(spy.count(), 1);

    // The same two numbers in another order are a change, so the count goes from 1 to 2. Comparing
    // them as sets would miss it.
    filter->setMatrixIndexList(QList<int>{3, 0});
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(filter->matrixIndexListRaw(), (QList<int>{3, 0}));
}

TEST(MatrixFilterModelTest, GetterGivesIntVariantsInACopy)
{
    auto filter = MatrixFilterModel::build();
    filter->setMatrixIndexList(QList<int>{2, 5});

    // Left non-const on purpose: the append below must alter only this copy, so the raw list and
    // the property both still hold 2 and 5.
    QVariantList first = filter->matrixIndexList();
    const QVariantList second = filter->matrixIndexList();
    ASSERT_EQ(first, second);
    for (const QVariant& index : first)
        EXPECT_EQ(index.metaType(), QMetaType::fromType<int>());

    first.append(9);
    EXPECT_EQ(filter->matrixIndexListRaw(), (QList<int>{2, 5}));
    EXPECT_EQ(filter->property("matrixIndexList").value<QVariantList>(), (QVariantList{2, 5}));
}

TEST(MatrixFilterModelTest, ResetEmptiesTheListAndTheCaption)
{
    auto filter = MatrixFilterModel::build();
    filter->setIsFilterActive(true);
    filter->setButtonDisplayText("All ICs");
    filter->setMatrixIndexList(QList<int>{1});
    // The spy starts after the list is filled, so the single signal counted below comes from
    // reset() emptying it.
    QSignalSpy spy(filter.data(), &MatrixFilterModel::matrixIndexListChanged);

    filter->reset();

    EXPECT_FALSE(filter->isFilterActive());
    EXPECT_EQ(filter->buttonDisplayText(), QString());
    EXPECT_TRUE(filter->matrixIndexListRaw().isEmpty());
    EXPECT_EQ(spy.count(), 1);
}

} // namespace
} // namespace zorvan_desktopclient
