// The look-up rules against small entities with the properties they read,
// found through the registry and through a list.

#include "entity/LookupRules.h"

#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <QList>
#include <QSharedPointer>

#include <algorithm>

namespace Rules = zorvan_desktopclient::LookupRules;

namespace {

class Matrix : public velmoclient::Entity {
    Q_OBJECT
public:
    explicit Matrix(int index = 0) : Entity(QUuid::createUuid()), index_(index) {}
    int matrixIndex() const { return index_; }

private:
    int index_;
};

class Resource : public velmoclient::Entity {
    Q_OBJECT
public:
    Resource(int index, int role, QSharedPointer<Matrix> matrix)
        : Entity(QUuid::createUuid()), index_(index), role_(role), matrix_(std::move(matrix))
    {
    }
    int keyAssignmentIndex() const { return index_; }
    int role() const { return role_; }
    QSharedPointer<Matrix> matrixResource() const { return matrix_; }

private:
    int index_;
    int role_;
    QSharedPointer<Matrix> matrix_;
};

class ListModel : public velmoclient::Entity {
    Q_OBJECT
public:
    explicit ListModel(int resourceIndex) : Entity(QUuid::createUuid()), index_(resourceIndex) {}
    int resourceIndex() const { return index_; }

private:
    int index_;
};

class Editor : public velmoclient::Entity {
    Q_OBJECT
public:
    explicit Editor(int widgetId) : Entity(QUuid::createUuid()), widgetId_(widgetId) {}
    int widgetId() const { return widgetId_; }

private:
    int widgetId_;
};

class WorkspaceFile : public velmoclient::Entity {
    Q_OBJECT
public:
    explicit WorkspaceFile(QString name) : Entity(QUuid::createUuid()), name_(std::move(name)) {}
    QString fileName() const { return name_; }

private:
    QString name_;
};

struct Item {
    QSharedPointer<Resource> resource;
    QSharedPointer<Resource> keyAssignmentResource() const { return resource; }
};

// A source list with the constant iterators of the entity list models.
template <typename T>
struct SourceList {
    QList<QSharedPointer<T>> items;
    auto constBegin() const { return items.constBegin(); }
    auto constEnd() const { return items.constEnd(); }
};

template <typename T, typename... Args>
QSharedPointer<T> attach(velmoclient::EntityContext& context, Args&&... args)
{
    auto entity = QSharedPointer<T>::create(std::forward<Args>(args)...);
    context.attach<T>(entity);
    return entity;
}

TEST(LookupRules, ListIndexesAreShiftedAndMemberIndexesAreNot)
{
    velmoclient::EntityContext context;
    attach<ListModel>(context, 4);
    const auto five = attach<ListModel>(context, 5);
    // A received IFB with index 4 is the model counted 5.
    EXPECT_EQ(context.find<ListModel>(Rules::byReceivedResourceIndex(4)), five.data());
    // A received party line member with index 4 is the member counted 4.
    SourceList<ListModel> members;
    members.items = {QSharedPointer<ListModel>::create(5), QSharedPointer<ListModel>::create(4)};
    const auto member = Rules::findInList(members, Rules::byMemberIndex(4));
    ASSERT_NE(member, members.constEnd());
    EXPECT_EQ((*member)->resourceIndex(), 4);
    EXPECT_EQ(Rules::findInList(members, Rules::byMemberIndex(9)), members.constEnd());
    EXPECT_EQ(context.find<ListModel>(Rules::byReceivedResourceIndex(9)), nullptr);
}

TEST(LookupRules, LocalResourceWinsWhateverTheOrderOfAttachment)
{
    for (bool remoteFirst : {true, false}) {
        velmoclient::EntityContext context;
        QSharedPointer<Resource> local;
        const auto remote = QSharedPointer<Resource>::create(7, 1, QSharedPointer<Matrix>::create(2));
        if (remoteFirst)
            context.attach<Resource>(remote);
        local = attach<Resource>(context, 7, 1, QSharedPointer<Matrix>::create(0));
        if (!remoteFirst)
            context.attach<Resource>(remote);
        // Received party line 6 is the local resource counted 7.
        EXPECT_EQ(context.find<Resource>(Rules::localResource(6, 1)), local.data()) << remoteFirst;
    }

    // A resource whose matrix was never set counts as local.
    velmoclient::EntityContext context;
    const auto unset = attach<Resource>(context, 3, 2, QSharedPointer<Matrix>());
    EXPECT_EQ(context.find<Resource>(Rules::localResource(2, 2)), unset.data());
}

TEST(LookupRules, AssignmentOnAnotherMatrixIsNotTaken)
{
    velmoclient::EntityContext context;
    attach<Resource>(context, 5, 0, QSharedPointer<Matrix>::create(0));
    EXPECT_EQ(context.find<Resource>(Rules::byAssignment(4, 0, 3)), nullptr);
    EXPECT_NE(context.find<Resource>(Rules::byAssignment(4, 0, 0)), nullptr);
    EXPECT_EQ(context.find<Resource>(Rules::byAssignment(4, 1, 0)), nullptr);
    // By index alone, whatever role and matrix.
    EXPECT_NE(context.find<Resource>(Rules::byKeyAssignmentIndex(5)), nullptr);
}

TEST(LookupRules, FirstAttachedEditorWithTheWidgetIdWins)
{
    velmoclient::EntityContext context;
    const auto first = attach<Editor>(context, 3);
    attach<Editor>(context, 3);
    EXPECT_EQ(context.find<Editor>(Rules::byWidgetId(3)), first.data());
    EXPECT_EQ(context.find<Editor>(Rules::byWidgetId(4)), nullptr);
}

TEST(LookupRules, FileNamesCompareExactly)
{
    SourceList<WorkspaceFile> files;
    files.items = {QSharedPointer<WorkspaceFile>::create("Layout"), QSharedPointer<WorkspaceFile>::create("edit ")};
    EXPECT_EQ(Rules::findInList(files, Rules::byFileName("layout")), files.constEnd());
    EXPECT_EQ(Rules::findInList(files, Rules::byFileName("edit")), files.constEnd());
    EXPECT_EQ(Rules::findInList(files, Rules::byFileName("Layout")), files.constBegin());
}

TEST(LookupRules, ItemsOrderByTheRoleOfTheirResource)
{
    std::vector<Item> items;
    for (int role : {2, 0, 1, 0})
        items.push_back({QSharedPointer<Resource>::create(1, role, QSharedPointer<Matrix>())});
    std::vector<const Item*> order;
    for (const Item& item : items)
        order.push_back(&item);
    std::sort(order.begin(), order.end(), Rules::byResourceRole());
    std::vector<int> roles;
    for (const Item* item : order)
        roles.push_back(item->keyAssignmentResource()->role());
    EXPECT_EQ(roles, std::vector<int>({0, 0, 1, 2}));
}

TEST(LookupRules, IndexSpaces)
{
    EXPECT_EQ(Rules::toClientIndex(0), 1);
    EXPECT_EQ(Rules::toApiIndex(1), 0);
}

} // namespace

#include "LookupRulesTest.moc"
