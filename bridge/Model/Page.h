#pragma once

#include "Model/ChangeLines.h"
#include "Model/ConfigurationEntity.h"
#include "model/records/KeypanelModels.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace OrvelBridge {
namespace Model {

// One setup page of a port with its keys. A derived page holds, per key,
// the edited fields and the edited assignment levels (by direction and level).
class Page : public IDerivedConfiguration<Page> {
public:
    Page(const ModelContext& context, uint16_t portIndex, uint8_t pageIndex, const Page* source);

    uint16_t GetPortIndex() const { return _portIndex; }
    uint8_t GetIndex() const { return _own.GetPageIndex(); }

    // The page as this configuration shows it; always a record.
    Kelto::Model::PageModel GenerateModel() const;
    // The key as shown; an empty key when the page has none at that index.
    Kelto::Model::KeyModel GetKey(uint8_t keyIndex) const;
    // Pending key edits that differ from the live keys; none when nothing.
    std::unique_ptr<Kelto::Model::PageModel> GenerateModelChanges() const;
    bool HasChanges() const;

    // Derived side: the key record's set fields and its assignments become
    // pending edits; returns the key as shown afterwards when anything
    // changed, else none.
    std::unique_ptr<Kelto::Model::KeyModel> ApplyKeyChange(uint8_t keyIndex, const Kelto::Model::KeyModel& change);
    bool Update(const Page& snapshot);
    // Drops every pending edit; returns the indexes of the keys restored.
    std::vector<uint8_t> ClearChangeFlags();

    // Live side: stores a received key; returns the fields and assignments
    // that changed (none when nothing). replacing (when given) gets those
    // that replaced another known value (not a first arrival).
    std::unique_ptr<Kelto::Model::KeyModel> ReceiveKey(uint8_t keyIndex, const Kelto::Model::KeyModel& received,
                                                       Kelto::Model::KeyModel* replacing = nullptr);
    // The same store without the record of what changed, for a caller that
    // holds the model lock and has nobody to tell.
    void StoreReceivedKeyLocked(uint8_t keyIndex, const Kelto::Model::KeyModel& received);
    // Live side, lock held: a page that holds no keys yet takes the record's,
    // shared until either changes one; false (nothing done) otherwise.
    bool ShareKeysLocked(const Kelto::Model::PageModel& record);
    // Room for `count` keys before a whole page of them is received, so the
    // key list is not grown (and moved) one key at a time.
    void ReserveKeys(std::size_t count);
    // Drops the pending edits of a key that live data changed; returns how many.
    int DropLiveChanges(uint8_t keyIndex, const Kelto::Model::KeyModel& changed);
    // Derived side: whether the key has pending edits of this page.
    bool HasKeyEdit(uint8_t keyIndex) const;

    void AppendChangeLines(ChangeLines& lines) const;

    ModelLock* GetLock() const { return _context.lock.get(); }
    void SetContext(const ModelContext& context) { _context = context; }

private:
    const Kelto::Model::PageModel& LiveLocked() const { return IsDerived() ? GetSource()->_own : _own; }
    Kelto::Model::KeyModel KeyViewLocked(uint8_t keyIndex) const;

    ModelContext _context;
    uint16_t _portIndex;
    Kelto::Model::PageModel _own;
};

} // namespace Model
} // namespace OrvelBridge
