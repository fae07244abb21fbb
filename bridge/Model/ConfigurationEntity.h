#pragma once

// The mechanisms every entity of the bridge model uses.
//
// Live and derived: a data source holds a live root (no source), filled by
// matrix answers or a file. Every connection holds a derived root over it.
// A derived entity keeps its own record in which a set field is a pending edit;
// an unset field reads through to the live entity. When live data changes a
// field, the live side drops that field from every derived entity over it.
// Live and derived roots share one ModelLock; the root's copy constructor is
// the undo snapshot.
//
// How an entity uses it (a list entry of subsystem 10 looks the same):
//
//   class Thing : public IDerivedConfiguration<Thing>, public IWaitableConfigurationEntity {
//   public:
//       Thing(const ModelContext& context, const Thing* source)
//           : IDerivedConfiguration(source),
//             IWaitableConfigurationEntity(context, source) {}
//       // Read: own field when set, else the live one.
//       Kelto::Model::ThingModel View() const
//       {
//           ModelLockGuard hold(GetLock());
//           return RecordFields::Overlay(IsDerived() ? GetSource()->_own : _own, _own);
//       }
//       // Edit (derived side): the record's set fields become pending edits.
//       void Edit(const ThingModel& change) { ModelLockGuard hold(GetLock()); RecordFields::Take(_own, change); }
//       // Live side: store what arrived, then drop the changed fields from
//       // each derived entity (RecordFields::Drop) and SetDataReady().
//       std::unique_ptr<ThingModel> GenerateModel() const
//       {
//           if (!WaitForDataReady(30)) return nullptr; // cancelled or timed out
//           return std::make_unique<ThingModel>(View());
//       }
//       // Pending edits that differ from the live values:
//       //   RecordFields::PendingEdits(_own, GetSource()->_own)
//   private:
//       Kelto::Model::ThingModel _own;
//   };

#include "Model/ModelLock.h"
#include "Model/RecordFields.h"

#include <atomic>
#include <memory>

namespace OrvelBridge {
namespace Model {

// Tells waiting operations that the connection's operations were cancelled
// (the connection is closing or the user cancelled); a cancelled wait is
// neither logged nor answered.
class ICancellationSource {
public:
    virtual ~ICancellationSource() = default;
    virtual bool AreOperationsCancelled() const = 0;
};

// What every entity of one root shares: the model lock and the root's
// cancellation. Copied into each entity; the lock is shared by the live root
// and all roots derived from it.
struct ModelContext {
    std::shared_ptr<ModelLock> lock;
    const ICancellationSource* cancellation = nullptr;
};

// A derived entity's non-owning pointer to its live source entity; none on
// the live side.
template <typename Entity>
class IDerivedConfiguration {
public:
    explicit IDerivedConfiguration(const Entity* source = nullptr) : _source(source) {}

    const Entity* GetSource() const { return _source; }
    bool IsDerived() const { return _source != nullptr; }

protected:
    void SetSource(const Entity* source) { _source = source; }

private:
    const Entity* _source;
};

// A data-ready flag with waits on the model lock's condition. The flag of a
// derived entity is its live source's: data arrives only on the live side.
class IWaitableConfigurationEntity {
public:
    IWaitableConfigurationEntity(const ModelContext& context, const IWaitableConfigurationEntity* readySource)
        : _context(context), _readySource(readySource)
    {
    }
    IWaitableConfigurationEntity(const IWaitableConfigurationEntity& other)
        : _context(other._context), _readySource(other._readySource), _ready(other._ready.load())
    {
    }
    IWaitableConfigurationEntity& operator=(const IWaitableConfigurationEntity& other)
    {
        _context = other._context;
        _readySource = other._readySource;
        _ready = other._ready.load();
        return *this;
    }
    virtual ~IWaitableConfigurationEntity() = default;

    bool IsDataReady() const { return _readySource != nullptr ? _readySource->IsDataReady() : _ready.load(); }

    // Live side: the data arrived; wakes every wait.
    void SetDataReady()
    {
        if (_readySource != nullptr)
            return;
        _ready = true;
        if (_context.lock)
            _context.lock->NotifyAll();
    }

    // Later waits wait for fresh data (on a derived entity: the live flag).
    void ResetDataReady() const
    {
        if (_readySource != nullptr)
            _readySource->ResetDataReady();
        else
            _ready = false;
    }

    // Waits until the data is ready, the operations are cancelled or the
    // seconds pass; returns the ready flag.
    bool WaitForDataReady(int seconds) const
    {
        if (IsDataReady())
            return true;
        if (!_context.lock || IsCancelled())
            return false;
        _context.lock->WaitUntil(_context.lock->DeadlineAfter(seconds),
                                 [this] { return IsDataReady() || IsCancelled(); });
        return IsDataReady();
    }

    bool IsCancelled() const { return _context.cancellation != nullptr && _context.cancellation->AreOperationsCancelled(); }

    ModelLock* GetLock() const { return _context.lock.get(); }
    const ModelContext& GetContext() const { return _context; }

    // Rebinds an entity copied into another root (the undo snapshot).
    void SetContext(const ModelContext& context) { _context = context; }

protected:
    void SetReadySource(const IWaitableConfigurationEntity* source) { _readySource = source; }

private:
    ModelContext _context;
    const IWaitableConfigurationEntity* _readySource;
    mutable std::atomic<bool> _ready{false};
};

} // namespace Model
} // namespace OrvelBridge
