#pragma once

// What every list area's traits declare for BrimbleClientListInterface; the
// definitions live in the area's .cpp file.

#include "Handlers/BrimbleClientListInterface.h"
#include "comm/QueryDataSet.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <utility>

namespace IntercomDefinitions {
enum class FunctionType : uint8_t;
}

namespace OrvelBridge {

template <typename ReadRequestT, typename ReadResponseT, typename ChangeRequestT, typename ChangeResponseT,
          typename ItemT, typename RecordT, typename EntityT, typename ChangeT>
struct ListAreaTypes {
    using ReadRequest = ReadRequestT;
    using ReadResponse = ReadResponseT;
    using ChangeRequest = ChangeRequestT;
    using ChangeResponse = ChangeResponseT;
    using Item = ItemT;
    using Record = RecordT;
    using Entity = EntityT;
    using Change = ChangeT;
};

// The traits' operations, declared in each area struct.
#define ORVEL_LIST_AREA_TRAITS(Self)                                                                              \
    using Handler = BrimbleClientListInterface<Self>;                                                              \
    static const bool ANSWER_WHEN_EMPTY;                                                                           \
    static const bool STOP_AT_FIRST_FAILURE;                                                                       \
    static IntercomDefinitions::FunctionType Type();                                                               \
    static OrvelComm::QueryDataSet::View View();                                                                   \
    static int WaitSeconds();                                                                                      \
    static const char* EntityName();                                                                               \
    static const char* OutOfRangePrefix();                                                                         \
    static void WriteNotPopulated(std::ostream& stream, uint16_t index);                                           \
    static Entity* Get(Model::IntercomConfiguration& config, uint16_t index);                                      \
    static std::unique_ptr<ReadResponse> MakeReadResponse(const ReadRequest& request);                             \
    static void Append(ReadResponse& response, const Item& item);                                                  \
    static bool IsEmpty(const ReadResponse& response);                                                             \
    static std::unique_ptr<Item> ReadItem(Handler& handler, Model::IntercomConfiguration& config, uint16_t index,  \
                                          Handler::Deadline deadline);                                             \
    static std::unique_ptr<Item> ToItem(uint16_t index, const Record* record);                                     \
    static std::pair<uint16_t, std::unique_ptr<Record>> ToRecord(const ChangeRequest& request);                    \
    static void SetItem(ChangeResponse& response, const Item& item);                                               \
    static bool ValidateContent(Model::IntercomConfiguration& config, const Record& record);

} // namespace OrvelBridge

// Forward declarations of what the areas name.
namespace BrimbleMessages {
class PartyLineRequest;
class PartyLineResponse;
class PartyLineChangeRequest;
class PartyLineChangeResponse;
class IFBRequest;
class IFBResponse;
class IFBChangeRequest;
class IFBChangeResponse;
class SpecialListRequest;
class SpecialListResponse;
class SpecialListChangeRequest;
class SpecialListChangeResponse;
class IFBSpecialListRequest;
class IFBSpecialListResponse;
class IFBSpecialListChangeRequest;
class IFBSpecialListChangeResponse;
class AssignmentGroupRequest;
class AssignmentGroupResponse;
class AssignmentGroupChangeRequest;
class AssignmentGroupChangeResponse;
namespace Data {
class PartyLine;
class IFB;
class SpecialMember;
class IFBSpecialMember;
class AssignmentGroup;
} // namespace Data
} // namespace BrimbleMessages

namespace Kelto {
namespace Model {
class PartyLineModel;
class IFBModel;
class SpecialListModel;
class IFBSpecialListModel;
class AssignmentGroupModel;
class FunctionAddressModel;
} // namespace Model
} // namespace Kelto

namespace OrvelComm {
class PartyLineChange;
class IFBChange;
class SpecialListChange;
class IFBSpecialListChange;
class AssignmentGroupChange;
} // namespace OrvelComm

namespace OrvelBridge {
namespace Model {
class PartyLine;
class IFB;
class SpecialList;
class IFBSpecialList;
class AssignmentGroup;
} // namespace Model
} // namespace OrvelBridge
