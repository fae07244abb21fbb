#pragma once

// Model-access mix-ins of the blocks. Each holds non-owning pointers into the
// model of the file being read or written; ConfigurationFileData links them
// before a block reads or writes a record.

#include "model/definitions/IntercomDefinitions.h"
#include "model/records/FunctionListModel.h"

#include <cstdint>
#include <map>
#include <type_traits>

namespace Kelto::File {

// An ordered map of model records by their 16-bit index.
template <typename T>
class ISerializeEntities {
public:
    using EntityMap = std::map<uint16_t, T>;

    void LinkEntities(EntityMap* map) { entities = map; }
    EntityMap* GetLinkedEntities() const { return entities; }

    // The record of `index`, inserted (constructed for the index) when absent.
    T& GetOrCreate(uint16_t index)
    {
        auto it = entities->find(index);
        if (it == entities->end()) {
            if constexpr (std::is_constructible_v<T, uint16_t>) {
                it = entities->emplace(index, T(index)).first;
            } else {
                it = entities->emplace(index, T()).first;
            }
        }
        return it->second;
    }

    // The record of `index`, or null.
    T* Find(uint16_t index) const
    {
        const auto it = entities->find(index);
        return it == entities->end() ? nullptr : &it->second;
    }

protected:
    EntityMap* entities = nullptr;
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
    void LinkFunctions(Model::FunctionListModel::FunctionMap* map) { functions = map; }
    Model::FunctionListModel::FunctionMap* GetLinkedFunctions() const { return functions; }

    Model::FunctionModel& GetOrCreateFunction(uint16_t index)
    {
        auto it = functions->find(index);
        if (it == functions->end()) {
            it = functions->emplace(index, Model::FunctionModel(functionType, index)).first;
        }
        return it->second;
    }

    const Model::FunctionModel* FindFunction(uint16_t index) const
    {
        const auto it = functions->find(index);
        return it == functions->end() ? nullptr : &it->second;
    }

protected:
    IntercomDefinitions::FunctionType functionType;
    Model::FunctionListModel::FunctionMap* functions = nullptr;
};

// Item count of a block that writes items 0 to n - 1 of a collection.
template <typename Map>
uint16_t ItemCountOf(const Map* map)
{
    return map == nullptr ? 0 : static_cast<uint16_t>(map->size());
}

} // namespace Kelto::File
