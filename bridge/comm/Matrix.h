#pragma once

#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>
#include <map>

namespace Kelto::Message {
class SingleByteRequest;
class MatrixFunctionColorRequest;
class AlphaRequest;
class AliasRequest;
class FastDescriptionRequest;
class KeyAssignmentColorRequest;
class KeyAssignmentLatchDisableRequest;
class FunctionRestrictionRequest;
} // namespace Kelto::Message

namespace OrvelComm {

class DeferredEvents;
class IntercomConfiguration;

// One matrix of a trunked installation: its function counts and whether it
// is known. Its answers become function and function-list records published
// through the configuration copy's events; it keeps no names itself.
// Guarded by the configuration copy's lock.
class Matrix {
public:
    Matrix(IntercomConfiguration* configuration, unsigned char index);

    unsigned char GetIndex() const { return _index; }
    void SetValid(bool valid);
    bool IsValid() const;
    uint16_t GetCount(IntercomDefinitions::FunctionType type) const;

    // Each takes the copy's lock, then raises its events without it.
    void Update(const Kelto::Message::SingleByteRequest* answer);
    void Update(const Kelto::Message::MatrixFunctionColorRequest* answer);
    void Update(const Kelto::Message::AlphaRequest* answer);
    void Update(const Kelto::Message::AliasRequest* answer);
    void Update(const Kelto::Message::FastDescriptionRequest* answer);
    void Update(const Kelto::Message::KeyAssignmentColorRequest* answer);
    void Update(const Kelto::Message::KeyAssignmentLatchDisableRequest* answer);
    void Update(const Kelto::Message::FunctionRestrictionRequest* answer);

private:
    friend class IntercomConfiguration;

    template <class Answer>
    void Apply(const Answer* answer);

    // With the copy's lock held; raises are queued.
    void UpdateLocked(const Kelto::Message::SingleByteRequest& answer, DeferredEvents& events);
    void UpdateLocked(const Kelto::Message::MatrixFunctionColorRequest& answer, DeferredEvents& events);
    void UpdateLocked(const Kelto::Message::AlphaRequest& answer, DeferredEvents& events);
    void UpdateLocked(const Kelto::Message::AliasRequest& answer, DeferredEvents& events);
    void UpdateLocked(const Kelto::Message::FastDescriptionRequest& answer, DeferredEvents& events);
    void UpdateLocked(const Kelto::Message::KeyAssignmentColorRequest& answer, DeferredEvents& events);
    void UpdateLocked(const Kelto::Message::KeyAssignmentLatchDisableRequest& answer, DeferredEvents& events);
    void UpdateLocked(const Kelto::Message::FunctionRestrictionRequest& answer, DeferredEvents& events);

    IntercomConfiguration* _configuration;
    unsigned char _index;
    std::map<IntercomDefinitions::FunctionType, uint16_t> _counts;
    bool _valid = false;
};

} // namespace OrvelComm
