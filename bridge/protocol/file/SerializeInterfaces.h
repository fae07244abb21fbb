#pragma once

// Model-access mix-ins of the blocks. Each holds non-owning pointers into the
// model of the file being read or written; ConfigurationFileData links them
// before a block reads or writes a record.

#include "model/definitions/IntercomDefinitions.h"
#include "model/records/FunctionListModel.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Kelto::File {

// Where the record after the last one looked up sits in an ordered map:
// records are read in index order, so the next lookup most often finds its
// record there without a search. Records are never erased while a block is
// read.
template <typename Map>
class OrderedCursor {
public:
    // The record of `index` when it is the one after the last lookup;
    // end() otherwise (search).
    typename Map::iterator Find(Map& map, typename Map::key_type index) const
    {
        if (!valid_ || map_ != &map) {
            return map.end();
        }
        if (next_ != map.end() && next_->first == index) {
            return next_;
        }
        return map.end();
    }
    void After(Map& map, typename Map::iterator found)
    {
        map_ = &map;
        next_ = std::next(found);
        valid_ = true;
    }
    // The record of `index`, the one after the last lookup tried first;
    // end() when there is none.
    typename Map::iterator Lookup(Map& map, typename Map::key_type index)
    {
        auto it = Find(map, index);
        if (it == map.end()) {
            it = map.find(index);
            if (it == map.end()) {
                return it;
            }
        }
        After(map, it);
        return it;
    }
    // The record of `index`, constructed from `args` where absent.
    template <typename... Args>
    typename Map::iterator LookupOrEmplace(Map& map, typename Map::key_type index, Args&&... args)
    {
        auto it = Find(map, index);
        if (it == map.end()) {
            it = map.lower_bound(index);
            if (it == map.end() || it->first != index) {
                it = map.emplace_hint(it, std::piecewise_construct, std::forward_as_tuple(index),
                                      std::forward_as_tuple(std::forward<Args>(args)...));
            }
        }
        After(map, it);
        return it;
    }

private:
    const Map* map_ = nullptr;
    typename Map::iterator next_{};
    bool valid_ = false;
};

// An ordered map of model records by their 16-bit index.
template <typename T>
class ISerializeEntities {
public:
    using EntityMap = std::map<uint16_t, T>;

    void LinkEntities(EntityMap* map)
    {
        entities = map;
        next = {};
    }
    EntityMap* GetLinkedEntities() const { return entities; }

    // The record of `index`, inserted (constructed for the index) when absent.
    T& GetOrCreate(uint16_t index)
    {
        if constexpr (std::is_constructible_v<T, uint16_t>) {
            return next.LookupOrEmplace(*entities, index, index)->second;
        } else {
            return next.LookupOrEmplace(*entities, index)->second;
        }
    }

    // The record of `index`, or null. Writes ask in index order too: the
    // record after the last one found is tried first.
    T* Find(uint16_t index) const
    {
        const auto it = next.Lookup(*entities, index);
        return it != entities->end() ? &it->second : nullptr;
    }

protected:
    EntityMap* entities = nullptr;

private:
    mutable OrderedCursor<EntityMap> next;
};

// One model object.
template <typename T>
class ISerializeEntity {
public:
    void LinkEntity(T* object) { entity = object; }
    T* GetLinkedEntity() const { return entity; }

protected:
    T* entity = nullptr;
};

// The functions of one function type in matrix 0.
class ISerializeFunctions {
public:
    explicit ISerializeFunctions(IntercomDefinitions::FunctionType type) : functionType(type) {}

    IntercomDefinitions::FunctionType GetSerializedFunctionType() const { return functionType; }
    void LinkFunctions(Model::FunctionListModel::FunctionMap* map)
    {
        functions = map;
        next = {};
    }
    Model::FunctionListModel::FunctionMap* GetLinkedFunctions() const { return functions; }

    Model::FunctionModel& GetOrCreateFunction(uint16_t index)
    {
        return next.LookupOrEmplace(*functions, index, functionType, index)->second;
    }

    // Writes ask in index order: the function after the last one found is
    // tried first.
    const Model::FunctionModel* FindFunction(uint16_t index) const
    {
        const auto it = next.Lookup(*functions, index);
        return it != functions->end() ? &it->second : nullptr;
    }

protected:
    IntercomDefinitions::FunctionType functionType;
    Model::FunctionListModel::FunctionMap* functions = nullptr;

private:
    mutable OrderedCursor<Model::FunctionListModel::FunctionMap> next;
};

// Item count of a block that writes items 0 to n - 1 of a collection.
template <typename Map>
uint16_t ItemCountOf(const Map* map)
{
    return map == nullptr ? 0 : static_cast<uint16_t>(map->size());
}

} // namespace Kelto::File
