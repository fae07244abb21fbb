/*
 * Answers resource look-ups from three hash tables filled in a single walk of the registry. Each
 * look-up calls build first, which does nothing while the context's generation counters still
 * match those of the last walk. The tables hold raw pointers, and a hit is turned into a shared
 * pointer through its id before it is returned. addPlaceholder is the one way to extend the tables
 * without a walk.
 */
#include "handlers/api/ResourceLookup.h"

#include "AllEntities.h"

#include <velmoclient/EntityContext.h>

namespace zorvan_desktopclient {

ResourceLookup::ResourceLookup(velmoclient::EntityContext* context) : context_(context) {}

ResourceLookup::~ResourceLookup() = default;

void ResourceLookup::build() const
{
    const quint64 resources = context_->generation<KeyAssignmentResource>();
    const quint64 matrices = context_->generation<MatrixResource>();
    // built_ is needed for the first call: the seen counters start at 0 and could match a context
    // whose counters are 0 too.
    if (built_ && resources == resourcesSeen_ && matrices == matricesSeen_)
        return;
    built_ = true;
    resourcesSeen_ = resources;
    matricesSeen_ = matrices;
    // All three go together, since any of them may point to a resource that has been detached
    // since.
    byAddress_.clear();
    byNumber_.clear();
    placeholders_.clear();
    // findAll walks the registry in attach order: the first insert of a key
    // is the resource find would give.
    const auto all = context_->findAll<KeyAssignmentResource>([](KeyAssignmentResource*) { return true; });
    byAddress_.reserve(all.size());
    for (KeyAssignmentResource* resource : all) {
        const int number = resource->keyAssignmentIndex();
        const ResourceAddress address{resource->matrixResource()->matrixIndex(), resource->role(), number};
        // QHash's insert replaces an existing value, so without this test the last resource would
        // win instead of the first.
        if (!byAddress_.contains(address))
            byAddress_.insert(address, resource);
        // Number 7 in matrix 1 and number 7 in matrix 2 have separate addresses but share this
        // key; the first one met stays.
        if (!byNumber_.contains(number))
            byNumber_.insert(number, resource);
        if (!resource->isAssignable() && number == 0 && resource->alpha_4() == resource->trunkedAlpha_8U()
            && !placeholders_.contains(resource->alpha_4()))
            placeholders_.insert(resource->alpha_4(), resource);
    }
}

QSharedPointer<KeyAssignmentResource> ResourceLookup::at(const ResourceAddress& address) const
{
    build();
    KeyAssignmentResource* found = byAddress_.value(address, nullptr);
    return found ? context_->getSharedPointerById<KeyAssignmentResource>(found->id()) : nullptr;
}

QSharedPointer<KeyAssignmentResource> ResourceLookup::withNumber(int number) const
{
    build();
    KeyAssignmentResource* found = byNumber_.value(number, nullptr);
    return found ? context_->getSharedPointerById<KeyAssignmentResource>(found->id()) : nullptr;
}

QSharedPointer<KeyAssignmentResource> ResourceLookup::placeholder(const QString& name) const
{
    build();
    KeyAssignmentResource* found = placeholders_.value(name, nullptr);
    return found ? context_->getSharedPointerById<KeyAssignmentResource>(found->id()) : nullptr;
}

// Expects to be called right after the one resource was attached, before any other change to the
// registry.
void ResourceLookup::addPlaceholder(const QSharedPointer<KeyAssignmentResource>& resource)
{
    if (!resource)
        return;
    // Only when the tables were current before the placeholder came.
    if (built_ && resourcesSeen_ + 1 == context_->generation<KeyAssignmentResource>()
        && matricesSeen_ == context_->generation<MatrixResource>()) {
        // Without this step the next build would see a newer generation and walk the registry
        // after all.
        resourcesSeen_ += 1;
        if (!byAddress_.contains(ResourceAddress{resource->matrixResource()->matrixIndex(), resource->role(), 0}))
            byAddress_.insert(ResourceAddress{resource->matrixResource()->matrixIndex(), resource->role(), 0}, resource.data());
        if (!byNumber_.contains(0))
            byNumber_.insert(0, resource.data());
        if (!placeholders_.contains(resource->alpha_4()))
            placeholders_.insert(resource->alpha_4(), resource.data());
    }
}

} // namespace zorvan_desktopclient
