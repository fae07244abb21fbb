#include "ApplicationState.h"

namespace zorvan_desktopclient {

// Intercoms by name, and intercoms of one name by address. An empty entry
// sorts before every entity so that the order stays a strict weak ordering.
bool ApplicationState::availableIntercomLess(const IntercomDevice* a, const IntercomDevice* b)
{
    if (!a || !b)
        return !a && b;
    if (a->deviceName() != b->deviceName())
        return a->deviceName() < b->deviceName();
    return a->connectionString() < b->connectionString();
}

// Rows by the type of their resource; rows of one type keep no defined order.
bool ApplicationState::intercomManagerItemLess(const IntercomManagerItemViewModel* a,
                                               const IntercomManagerItemViewModel* b)
{
    if (!a || !b)
        return !a && b;
    return a->keyAssignmentResourceProperty()->role() < b->keyAssignmentResourceProperty()->role();
}

void ApplicationState::installVisibleSorts()
{
    m_availableIntercoms->setVisibleSort(&ApplicationState::availableIntercomLess);
    m_intercomManagerItemViewModels->setVisibleSort(&ApplicationState::intercomManagerItemLess);
}

} // namespace zorvan_desktopclient
