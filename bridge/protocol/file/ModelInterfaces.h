#pragma once

// The named model-access mix-ins: one per model collection or object that a
// block reads or writes.

#include "file/BinaryReader.h"
#include "file/BinaryWriter.h"
#include "file/SerializeInterfaces.h"
#include "model/records/IntercomModel.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>

namespace Kelto::File {

#define ORVEL_FILE_ENTITIES(Name, Record)                                                                        \
    class Name : public ISerializeEntities<Model::Record> {};
ORVEL_FILE_ENTITIES(ISerializePorts, PortModel)
ORVEL_FILE_ENTITIES(ISerializePartyLines, PartyLineModel)
ORVEL_FILE_ENTITIES(ISerializeSpecialLists, SpecialListModel)
ORVEL_FILE_ENTITIES(ISerializeIFBs, IFBModel)
ORVEL_FILE_ENTITIES(ISerializeIFBSpecialLists, IFBSpecialListModel)
ORVEL_FILE_ENTITIES(ISerializeAssignmentGroups, AssignmentGroupModel)
ORVEL_FILE_ENTITIES(ISerializeISOs, ISOModel)
ORVEL_FILE_ENTITIES(ISerializeUPLs, UPLModel)
ORVEL_FILE_ENTITIES(ISerializeUPLResources, UPLResourceModel)
ORVEL_FILE_ENTITIES(ISerializeAutoDials, AutoDialModel)
ORVEL_FILE_ENTITIES(ISerializeRelays, RelayModel)
ORVEL_FILE_ENTITIES(ISerializeKeypanelPasswords, KeypanelPasswordModel)
ORVEL_FILE_ENTITIES(ISerializeGPIO16s, GPIO16Model)
ORVEL_FILE_ENTITIES(ISerializeTallies, TallyModel)
ORVEL_FILE_ENTITIES(ISerializeDigitalInputs, DigitalInputModel)
ORVEL_FILE_ENTITIES(ISerializeDIMs, DIMModel)
ORVEL_FILE_ENTITIES(ISerializeMIREL6s, MIREL6Model)
ORVEL_FILE_ENTITIES(ISerializeKORV5s, KORV5Model)
ORVEL_FILE_ENTITIES(ISerializeTAV19s, TAV19Model)
ORVEL_FILE_ENTITIES(ISerializeTAV4186s, TAV4186Model)
ORVEL_FILE_ENTITIES(ISerializePGMListenSources, PGMListenSourceModel)
ORVEL_FILE_ENTITIES(ISerializeXPTFIs, XPTFIModel)
ORVEL_FILE_ENTITIES(ISerializeMADIs, MADIConfigurationModel)
#undef ORVEL_FILE_ENTITIES

#define ORVEL_FILE_ENTITY(Name, Record)                                                                          \
    class Name : public ISerializeEntity<Model::Record> {};
ORVEL_FILE_ENTITY(ISerializeIntercomConfiguration, IntercomConfigurationModel)
ORVEL_FILE_ENTITY(ISerializeCapabilities, IntercomCapabilitiesModel)
ORVEL_FILE_ENTITY(ISerializeKeypanelScreensaver, KeypanelScreensaverModel)
ORVEL_FILE_ENTITY(ISerializeMasterControllerGantrelMap, MasterControllerGantrelMapModel)
ORVEL_FILE_ENTITY(ISerializeTAV4186Map, TAV4186MapModel)
#undef ORVEL_FILE_ENTITY

// The matrices, by matrix number.
class ISerializeMatrixes {
public:
    using MatrixMap = decltype(Model::IntercomModel::matrices);
    void LinkMatrixes(MatrixMap* map) { matrices = map; }
    Model::MatrixModel& GetOrCreate(uint16_t matrix) { return (*matrices)[static_cast<typename MatrixMap::key_type>(matrix)]; }

protected:
    MatrixMap* matrices = nullptr;
};

// Port record for a key of a port map, inserted when absent.
Model::PortModel& GetOrCreatePort(std::map<uint16_t, Model::PortModel>& ports, uint16_t index);

// The port of a map found last, kept for the next lookup: a record asks for
// its own port once per page and panel, and records come in port order.
// Ports are never erased while a block is read, and a map's records do not
// move.
class CachedPortLookup {
public:
    using PortMap = std::map<uint16_t, Model::PortModel>;
    void Link(PortMap* map)
    {
        ports_ = map;
        port_ = nullptr;
        next_ = {};
    }
    Model::PortModel& GetOrCreate(uint16_t index)
    {
        if (port_ == nullptr || index_ != index) {
            port_ = &next_.LookupOrEmplace(*ports_, index, index)->second;
            index_ = index;
        }
        return *port_;
    }

private:
    PortMap* ports_ = nullptr;
    OrderedCursor<PortMap> next_;
    Model::PortModel* port_ = nullptr;
    uint16_t index_ = 0;
};

// Panels inside the ports.
class ISerializeKeypanels {
public:
    using PortMap = std::map<uint16_t, Model::PortModel>;
    void LinkKeypanels(PortMap* map) { keypanelPorts.Link(map); }
    Model::KeypanelModel& GetOrCreate(uint16_t port, uint8_t panel);

protected:
    CachedPortLookup keypanelPorts;
};

// Setup pages inside the ports.
class ISerializeSetupPages {
public:
    using PortMap = std::map<uint16_t, Model::PortModel>;
    void LinkSetupPages(PortMap* map) { pagePorts.Link(map); }
    Model::PageModel& GetOrCreate(uint16_t port, uint8_t page);

protected:
    CachedPortLookup pagePorts;
};

// What a file read learns in one block and settles only when the whole file
// has been read.
struct FileReadContext {
    // Two-wire settings of ports whose connection type was not known yet.
    std::map<uint16_t, std::pair<uint8_t, int8_t>> pendingTwoWireSettings;
};

class ISerializeReadContext {
public:
    void LinkReadContext(FileReadContext* context) { readContext = context; }

protected:
    FileReadContext* readContext = nullptr;
};

// What the other blocks of a file being written state, for a block whose
// record is read back by it.
struct FileWriteContext {
    // The file carries the ports' connection types (the HALVO allocation table).
    bool connectionTypesWritten = false;
};

class ISerializeWriteContext {
public:
    void LinkWriteContext(const FileWriteContext* context) { writeContext = context; }

protected:
    const FileWriteContext* writeContext = nullptr;
};

} // namespace Kelto::File
