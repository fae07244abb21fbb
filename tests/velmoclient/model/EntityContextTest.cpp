#include "TestEntities.h"

#include <velmoclient/EntityContext.h>
#include <velmoclient/EntityContextFactory.h>
#include <velmoclient/EntityId.h>

#include <QPointer>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace velmoclient;

namespace {

// Records the provider signals together with what a listener sees meanwhile.
struct SignalLog {
    explicit SignalLog(EntityContext& context)
    {
        QObject::connect(&context, &EntityProvider::entityAttached, [&context, this](const QUuid& id) {
            entries << QStringLiteral("attached %1 found=%2").arg(id.toString()).arg(context.getById(id) != nullptr);
        });
        QObject::connect(&context, &EntityProvider::entityDetached, [&context, this](const QUuid& id) {
            entries << QStringLiteral("detached %1 found=%2").arg(id.toString()).arg(context.getById(id) != nullptr);
        });
    }
    QStringList entries;
};

QString attached(const QUuid& id, bool found = true)
{
    return QStringLiteral("attached %1 found=%2").arg(id.toString()).arg(found);
}
QString detached(const QUuid& id, bool found)
{
    return QStringLiteral("detached %1 found=%2").arg(id.toString()).arg(found);
}

} // namespace

TEST(Entity, IdAndSharedPointer)
{
    const QUuid id = QUuid::createUuid();
    Alpha onStack(id);
    EXPECT_EQ(id, onStack.id());
    EXPECT_EQ(id, onStack.property("id").toUuid());
    EXPECT_TRUE(onStack.toSharedPointer().isNull());
    auto* plain = new Alpha(id);
    EXPECT_TRUE(plain->toSharedPointer().isNull());
    delete plain;
    QSharedPointer<Alpha> shared = Alpha::build();
    QSharedPointer<Entity> again = shared->toSharedPointer();
    EXPECT_EQ(shared.data(), again.data());
    QWeakPointer<Alpha> weak = shared;
    shared.reset();
    EXPECT_FALSE(weak.isNull());  // the second reference keeps it
    again.reset();
    EXPECT_TRUE(weak.isNull());
}

TEST(EntityContext, LookUpsOfUnknownIdsAndAliases)
{
    EntityContext context;
    EXPECT_TRUE(context.getById(QUuid::createUuid()).isNull());
    EXPECT_TRUE(context.getByAlias(QStringLiteral("nothing")).isNull());
    EXPECT_EQ(nullptr, context.entityById(QUuid::createUuid()));
    EXPECT_EQ(nullptr, context.entityByAlias(QStringLiteral("nothing")));
    EXPECT_FALSE(context.contains(QUuid()));
    EXPECT_EQ(nullptr, context.getByAlias<Alpha>(QStringLiteral("nothing")));
    EXPECT_TRUE(context.getSharedPointerById<Alpha>(QUuid::createUuid()).isNull());
}

TEST(EntityContext, AliasOutlivesDetachWhileEntityIsHeld)
{
    EntityContext context;
    QSharedPointer<Alpha> alpha = context.build<Alpha>(QStringLiteral("app"));
    EXPECT_EQ(alpha.data(), context.getByAlias(QStringLiteral("app")).data());
    context.detach(alpha->id());
    EXPECT_TRUE(context.getById(alpha->id()).isNull());
    EXPECT_EQ(alpha.data(), context.getByAlias(QStringLiteral("app")).data());
    EXPECT_EQ(alpha.data(), context.entityByAlias(QStringLiteral("app")));
    QPointer<Alpha> watch = alpha.data();
    alpha.reset();
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(context.getByAlias(QStringLiteral("app")).isNull());
}

TEST(EntityContext, AttachSignalsAndReplacement)
{
    EntityContext context;
    SignalLog log(context);
    context.attach(QSharedPointer<Alpha>());
    EXPECT_TRUE(log.entries.isEmpty());

    auto first = Alpha::build();
    context.attach(first);
    context.attach(first);           // same entity again: nothing
    context.attach<Beta>(qSharedPointerObjectCast<Beta>(QSharedPointer<Entity>()));
    EXPECT_EQ(QStringList{attached(first->id())}, log.entries);

    auto replacement = Alpha::build(first->id());
    context.attach(replacement);
    EXPECT_EQ((QStringList{attached(first->id()), detached(first->id(), true), attached(first->id())}), log.entries);
    EXPECT_EQ(replacement, context.getSharedPointerById<Alpha>(first->id()));
    EXPECT_TRUE(context.getSharedPointerById<Beta>(first->id()).isNull());
    // The replaced entity, still held here, is no longer found by class.
    EXPECT_EQ(replacement.data(), context.find<Alpha>([](Alpha*) { return true; }));
}

TEST(EntityContext, AliasBindingAndMoving)
{
    EntityContext context;
    SignalLog log(context);
    auto a = Alpha::build();
    auto b = Alpha::build();
    // During entityAttached the alias passed with it is not bound yet.
    bool aliasVisibleDuringSignal = true;
    auto connection = QObject::connect(&context, &EntityProvider::entityAttached, [&](const QUuid&) {
        aliasVisibleDuringSignal = context.getByAlias(QStringLiteral("shared")) != nullptr;
    });
    context.attach(a, QStringLiteral("shared"));
    QObject::disconnect(connection);
    EXPECT_FALSE(aliasVisibleDuringSignal);
    context.attach(a, QStringLiteral("other"));  // already attached: binds, emits nothing
    EXPECT_EQ(1, log.entries.size());
    EXPECT_EQ(a.data(), context.getByAlias<Alpha>(QStringLiteral("other")));
    context.attach(b, QStringLiteral("shared"));
    EXPECT_EQ(b.data(), context.getByAlias<Alpha>(QStringLiteral("shared")));
    EXPECT_TRUE(context.contains(a->id()));
    EXPECT_EQ(nullptr, context.getByAlias<Beta>(QStringLiteral("shared")));
}

TEST(EntityContext, BuildFindAndFindAll)
{
    EntityContext context;
    QSignalSpy attachedSpy(&context, &EntityProvider::entityAttached);
    auto a1 = context.build<Alpha>();
    EXPECT_TRUE(context.contains(a1->id()));
    EXPECT_EQ(1, attachedSpy.count());
    auto b1 = context.build<Beta>();
    auto a2 = context.build<Alpha>(QStringLiteral("second"));
    a1->value = 1;
    a2->value = 2;
    // An Alpha attached under the Beta class is found only as Beta (and not cast to it).
    auto a3 = Alpha::build();
    context.attach<Entity>(a3);
    EXPECT_EQ(a1.data(), context.find<Alpha>([](Alpha*) { return true; }));
    EXPECT_EQ(a2.data(), context.find<Alpha>([](Alpha* a) { return a->value == 2; }));
    EXPECT_EQ(nullptr, context.find<Alpha>([](Alpha* a) { return a->value == 3; }));
    EXPECT_EQ((QList<Alpha*>{a1.data(), a2.data()}), (context.findAll<Alpha>([](Alpha*) { return true; })));
    EXPECT_TRUE((context.findAll<Alpha>([](Alpha*) { return false; }).isEmpty()));
    EXPECT_EQ(b1.data(), context.find<Beta>([](Beta*) { return true; }));
    EXPECT_EQ(a3.data(), context.find<Entity>([](Entity*) { return true; }));
}

TEST(EntityContext, DetachAndDetachAllByType)
{
    EntityContext context;
    auto a1 = context.build<Alpha>();
    auto b = context.build<Beta>();
    auto a2 = context.build<Alpha>();
    auto a3 = context.build<Alpha>();
    SignalLog log(context);
    context.detach(QUuid::createUuid());
    EXPECT_TRUE(log.entries.isEmpty());

    QPointer<Alpha> watch = a1.data();
    const QUuid a1Id = a1->id();
    bool aliveDuringSignal = false;
    auto connection = QObject::connect(&context, &EntityProvider::entityDetached,
                                       [&](const QUuid&) { aliveDuringSignal = !watch.isNull(); });
    a1.reset();  // only the registry holds it now
    context.detach(a1Id);
    QObject::disconnect(connection);
    EXPECT_TRUE(aliveDuringSignal);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(QStringList{detached(a1Id, false)}, log.entries);
    EXPECT_FALSE(context.contains(a1Id));

    log.entries.clear();
    context.detachAllByType<Alpha>();
    EXPECT_EQ((QStringList{detached(a2->id(), false), detached(a3->id(), false)}), log.entries);
    EXPECT_TRUE(context.contains(b->id()));
    EXPECT_EQ(nullptr, context.find<Alpha>([](Alpha*) { return true; }));
}

// Tables built over the entities of a class stay valid while its count of
// attaches and detaches stands; indexBy keeps the earliest of each key, as
// find gives it; an entity attached under another class still leaves on
// detach.
TEST(EntityContext, GenerationIndexAndDetachUnderAnotherClass)
{
    EntityContext context;
    EXPECT_EQ(0u, context.generation<Alpha>());
    auto a1 = context.build<Alpha>();
    auto a2 = context.build<Alpha>();
    auto a3 = context.build<Alpha>();
    a1->value = 7;
    a2->value = 8;
    a3->value = 7;
    const quint64 alphas = context.generation<Alpha>();
    const quint64 betas = context.generation<Beta>();
    context.build<Beta>();
    EXPECT_EQ(alphas, context.generation<Alpha>());
    EXPECT_NE(betas, context.generation<Beta>());

    const auto byValue = context.indexBy<Alpha>([](Alpha* a) { return a->value; });
    ASSERT_EQ(2, byValue.size());
    EXPECT_EQ(a1.data(), byValue.value(7));
    EXPECT_EQ(a2.data(), byValue.value(8));

    context.detach(a1->id());
    EXPECT_NE(alphas, context.generation<Alpha>());
    EXPECT_EQ(a3.data(), context.indexBy<Alpha>([](Alpha* a) { return a->value; }).value(7));

    auto other = Alpha::build();
    context.attach<Entity>(other);
    const quint64 entities = context.generation<Entity>();
    context.detach(other->id());
    EXPECT_NE(entities, context.generation<Entity>());
    EXPECT_EQ(nullptr, context.find<Entity>([](Entity*) { return true; }));
}

// A class's entities are found in attach order however they leave: front to
// back as a list's close detaches them, from the middle and the back, with
// new ones attached in between; what has left is never found again.
TEST(EntityContext, ClassOrderHoldsThroughDetachesInAnyOrder)
{
    EntityContext context;
    QList<QSharedPointer<Alpha>> kept;
    for (int i = 0; i < 40; ++i) {
        auto alpha = context.build<Alpha>();
        alpha->value = i;
        kept.append(alpha);
    }
    const auto values = [&context] {
        QList<int> found;
        for (Alpha* a : context.findAll<Alpha>([](Alpha*) { return true; }))
            found.append(a->value);
        return found;
    };
    const auto expected = [&kept] {
        QList<int> all;
        for (const auto& a : kept)
            all.append(a->value);
        return all;
    };
    // Front to back past the point where the index closes up.
    for (int i = 0; i < 25; ++i) {
        const quint64 before = context.generation<Alpha>();
        context.detach(kept.takeFirst()->id());
        EXPECT_NE(before, context.generation<Alpha>());
        ASSERT_EQ(expected(), values()) << "after " << i + 1 << " from the front";
    }
    for (int i = 40; i < 50; ++i) {
        auto alpha = context.build<Alpha>();
        alpha->value = i;
        kept.append(alpha);
    }
    // The middle and the back, then a detach of one already gone.
    for (int at : {12, 3, 0, 20, 7, 7, 1}) {
        const QUuid id = kept.takeAt(at)->id();
        context.detach(id);
        context.detach(id);
        ASSERT_EQ(expected(), values()) << "after the one at " << at;
    }
    EXPECT_EQ(kept.first().data(), context.find<Alpha>([](Alpha*) { return true; }));
    context.detachAllByType<Alpha>();
    EXPECT_TRUE(values().isEmpty());
    auto again = context.build<Alpha>();
    EXPECT_EQ(again.data(), context.find<Alpha>([](Alpha*) { return true; }));
}

TEST(EntityContext, DestructionEmitsNothingAndReleasesEntities)
{
    auto context = new EntityContext;
    QPointer<Alpha> watch = context->build<Alpha>().data();
    auto held = context->build<Beta>();
    int emitted = 0;
    QObject::connect(context, &EntityProvider::entityDetached, [&] { ++emitted; });
    delete context;
    EXPECT_EQ(0, emitted);
    EXPECT_TRUE(watch.isNull());
    EXPECT_FALSE(held.isNull());
}

TEST(EntityContext, ProviderInterfaceCasts)
{
    EntityContext context;
    EXPECT_EQ(static_cast<EntityProvider*>(&context), context.qt_metacast("EntityProvider"));
    EXPECT_EQ(&context, qobject_cast<EntityProvider*>(&context));
    QObject* asObject = &context;
    EXPECT_EQ(&context, qobject_cast<EntityContext*>(asObject));
}

TEST(EntityContextFactory, CreatesWithAndWithoutParent)
{
    EntityContextFactory factory;
    QObject parent;
    EntityContext* owned = factory.create(&parent);
    EXPECT_EQ(&parent, owned->parent());
    QPointer<EntityContext> watch;
    {
        QSharedPointer<EntityContext> shared = factory.create();
        EXPECT_EQ(nullptr, shared->parent());
        watch = shared.data();
    }
    EXPECT_TRUE(watch.isNull());
}

// Ids are counted, not drawn one by one from the system's random source: each
// is new, and each reads as a random (version 4) id of the usual variant.
TEST(EntityId, NewIdsAreDistinctRandomVariantIds)
{
    QSet<QUuid> seen;
    constexpr int Count = 100000;
    seen.reserve(Count);
    for (int i = 0; i < Count; ++i) {
        const QUuid id = newEntityId();
        ASSERT_FALSE(id.isNull());
        ASSERT_EQ(id.version(), QUuid::Random) << id.toString().toStdString();
        ASSERT_EQ(id.variant(), QUuid::DCE) << id.toString().toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), Count);
}
