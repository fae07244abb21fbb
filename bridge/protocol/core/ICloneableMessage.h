#pragma once

#include <memory>

namespace Kelto {

class KeltoMessage;

// What KeltoMessage::CloneImplementation finds on a class that can be cloned.
class ICloneableMessageBase {
public:
    virtual ~ICloneableMessageBase() = default;

protected:
    friend class KeltoMessage;
    virtual std::unique_ptr<KeltoMessage> CloneMessage() const = 0;
};

// Derived by a message class X (class X : public KeltoMessage,
// public ICloneableMessage<X>, ...) to make Clone() return a copy of it: X's
// copy constructor, then Synchronize with the source. The copy belongs to
// the caller.
template <typename T>
class ICloneableMessage : public ICloneableMessageBase {
public:
    std::unique_ptr<KeltoMessage> AutoClone(const T* source) const
    {
        auto copy = std::make_unique<T>(*source);
        copy->Synchronize(*source);
        return copy;
    }

protected:
    std::unique_ptr<KeltoMessage> CloneMessage() const override { return AutoClone(static_cast<const T*>(this)); }
};

} // namespace Kelto
