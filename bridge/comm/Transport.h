#pragma once

namespace OrvelComm {

// Base of the transports of matrix sessions.
class Transport {
public:
    virtual ~Transport() = default;
};

} // namespace OrvelComm
