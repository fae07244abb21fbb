#pragma once

#include "core/KeltoProtocol.h"
#include "model/definitions/IntercomDefinitions.h"

#include <map>
#include <mutex>
#include <utility>

namespace Kelto {
class KeltoMessage;
}

namespace OrvelComm {

// Which answers and data sets have arrived since the session last connected,
// so that the session asks only for what is still missing. Updated on the
// transport thread, queried from the worker and the transport thread: every
// operation takes the tracker's own lock.
class DataAcquisitionTracker {
public:
    using FunctionType = IntercomDefinitions::FunctionType;

    // Records one successfully read answer.
    void Update(const Kelto::KeltoMessage& message);
    void Update(const Kelto::KeltoMessage* message)
    {
        if (message != nullptr) {
            Update(*message);
        }
    }
    void Reset();

    bool HasReceivedMessage(Kelto::KeltoProtocol::MessageType type) const;
    bool HasKeypanelTypes() const;
    bool HasConfigurableKeypanelTypes() const;
    bool HasKeyAssignmentColors() const;
    bool HasSystemColors() const;
    bool HasVolumeTable() const;
    bool HasMatrixFunctionColors(int matrix) const;
    bool HasAlphasForFunctionType(int matrix, FunctionType type) const;
    bool HasTrunkedAlphasForFunctionType(FunctionType type) const;
    bool HasDescriptionsForFunctionType(FunctionType type) const;
    bool HasKeyRestrictsForFunctionType(FunctionType type) const;
    bool HasLatchDisableForFunctionType(FunctionType type) const;

private:
    template <typename Map, typename Key>
    bool Has(const Map& map, const Key& key) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = map.find(key);
        return found != map.end() && found->second;
    }

    mutable std::mutex mutex_;
    std::map<uint16_t, bool> receivedMessages_;
    std::map<int, bool> matrixFunctionColors_;
    std::map<std::pair<int, FunctionType>, bool> alphas_;
    std::map<FunctionType, bool> trunkedAlphas_;
    std::map<FunctionType, bool> descriptions_;
    std::map<FunctionType, bool> keyRestricts_;
    std::map<FunctionType, bool> latchDisable_;
};

} // namespace OrvelComm
