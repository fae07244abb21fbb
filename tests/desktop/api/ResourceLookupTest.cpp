// The response handler's table of resources by address follows the registry:
// a resource attached or detached after a look-up is seen by the next one.
#include "handlers/api/ResourceLookup.h"

#include "AllEntities.h"

#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

using namespace zorvan_desktopclient;

namespace {

QSharedPointer<KeyAssignmentResource> resource(velmoclient::EntityContext& context, int type, int number)
{
    auto built = context.build<KeyAssignmentResource>();
    built->setRole(type);
    built->setKeyAssignmentIndex(number);
    return built;
}

} // namespace

TEST(ResourceLookup, FollowsAttachesAndDetachesAndKeepsTheFirstOfAnAddress)
{
    velmoclient::EntityContext context;
    ResourceLookup lookup(&context);
    auto first = resource(context, 0, 1);
    auto second = resource(context, 0, 1);
    EXPECT_EQ(lookup.at(0, 0, 1), first);
    EXPECT_EQ(lookup.at(0, 0, 2), nullptr);

    auto later = resource(context, 0, 2);
    EXPECT_EQ(lookup.at(0, 0, 2), later);
    EXPECT_EQ(lookup.withNumber(2), later);
    context.detach(first->id());
    EXPECT_EQ(lookup.at(0, 0, 1), second);

    // A placeholder added as it is built is found by name without a new walk.
    auto placeholder = context.build<KeyAssignmentResource>();
    placeholder->setAlpha_4(QStringLiteral("M2PP01"));
    placeholder->setTrunkedAlpha_8U(QStringLiteral("M2PP01"));
    placeholder->setIsAssignable(false);
    lookup.addPlaceholder(placeholder);
    EXPECT_EQ(lookup.placeholder(QStringLiteral("M2PP01")), placeholder);
    EXPECT_EQ(lookup.at(0, 0, 1), second);
}
