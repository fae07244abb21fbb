#pragma once

#include "IBrimbleClientInterface.h"
#include "PocoLogger.h"

#include <cstdint>
#include <memory>

namespace BrimbleMessages {
class ChangeRequest;
class ConfigurationResponse;
class ConfigurationChangeRequest;
class ConfigurationChangeResponse;
namespace Data {
class FrameMapping;
class IntercomConfiguration;
class IntercomFlags;
class IntercomOptions;
class IntercomResourceCounts;
class IntercomStatistics;
} // namespace Data
} // namespace BrimbleMessages

namespace Kelto {
namespace Model {
class FrameTableModel;
class IntercomConfigurationModel;
} // namespace Model
} // namespace Kelto

namespace OrvelComm {
struct IntercomSizeModel;
}

namespace OrvelBridge {

namespace Model {
class IntercomConfiguration;
}

// The intercom's structure: frame mapping, resource counts, options and flags,
// and on a live matrix that supports it the memory the structure needs. An
// edit is checked against the option ranges and the resource maxima, becomes
// an undoable pending edit, and is sized by the matrix at once.
class BrimbleClientConfigurationInterface : public IBrimbleClientInterface {
public:
    using SizeRecord = OrvelComm::IntercomSizeModel;
    using Record = Kelto::Model::IntercomConfigurationModel;

    explicit BrimbleClientConfigurationInterface(BrimbleClient* client) : IBrimbleClientInterface(client) {}

    std::unique_ptr<BrimbleMessages::ConfigurationResponse> ProcessRequest();
    std::unique_ptr<BrimbleMessages::ConfigurationChangeResponse> ProcessRequest(
        const BrimbleMessages::ConfigurationChangeRequest& request);
    // Change type 8 hands the pending structure to the data source; 9 drops it.
    // False when the changes stay pending (the source would not keep them).
    bool ProcessApplyChangesRequest(const BrimbleMessages::ChangeRequest& request);
    void ProcessClearChangesRequest(const BrimbleMessages::ChangeRequest& request);

    // The sizing of the current structure (live matrix with memory statistics only).
    std::unique_ptr<SizeRecord> GenerateIntercomSizeModel(const Record& record);
    std::unique_ptr<SizeRecord> RequestSizingParameters(Model::IntercomConfiguration& root);

    // Null when none of the parts is set.
    static std::unique_ptr<BrimbleMessages::Data::IntercomConfiguration> GenerateBrimbleConfiguration(
        const Record* record, bool indefinitePartyLineTalliesAvailable, const SizeRecord* size);
    static std::unique_ptr<BrimbleMessages::Data::IntercomResourceCounts> GenerateResourceCounts(const Record& record);
    static std::unique_ptr<BrimbleMessages::Data::IntercomFlags> GenerateBrimbleFlags(const Record& record);
    static std::unique_ptr<BrimbleMessages::Data::IntercomOptions> GenerateBrimbleOptions(
        const Record& record, bool indefinitePartyLineTalliesAvailable);
    static std::unique_ptr<BrimbleMessages::Data::IntercomStatistics> GenerateBrimbleStatistics(const SizeRecord& size);

    // keysPerPort is carried as keypanels per port: divided by the key count
    // on the way in (left out when the key count is 0), multiplied on the way out.
    static std::unique_ptr<Record> GenerateModel(const BrimbleMessages::Data::IntercomConfiguration& item,
                                                 uint16_t keyCount);
    static void PopulateResourceCounts(Record& record, const BrimbleMessages::Data::IntercomResourceCounts& counts);
    static void PopulateOptions(Record& record, const BrimbleMessages::Data::IntercomOptions& options,
                                uint16_t keyCount);

    bool ValidateRequest(Model::IntercomConfiguration& root, const Record& record);
    static bool ValidateRequestResources(Model::IntercomConfiguration& root, const Record& record);
    static bool ValidateRequestOptions(const Record& record);

private:
    // Sends `record` to the data source for sizing and waits for the answer.
    std::unique_ptr<SizeRecord> RequestSizing(Model::IntercomConfiguration& root, const Record& record);
    // The frame mapping part of the item; the frame mapping handler's conversions.
    static std::unique_ptr<BrimbleMessages::Data::FrameMapping> GenerateBrimbleFrameMapping(
        const Kelto::Model::FrameTableModel& frames);
    static void PopulateFrameModel(Kelto::Model::FrameTableModel& frames, const BrimbleMessages::Data::FrameMapping& item);

    PocoLogger _log;
};

} // namespace OrvelBridge
