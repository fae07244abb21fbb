#pragma once

// The workbook of resource names: export of a resource list to the bytes of
// a workbook and import of such a workbook as function records.

#include "Excel/ExcelExportLayout.h"
#include "Utility/Workbook.h"
#include "messages/Enumerations.h"
#include "model/records/FunctionModel.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BrimbleMessages {
class ResourceListResponse;
namespace Data {
class Resource;
} // namespace Data
} // namespace BrimbleMessages

namespace OrvelBridge {

namespace Model {
class IntercomConfiguration;
} // namespace Model

namespace ExcelSheetTitles {
inline constexpr char PP_TITLE[] = "PP";
inline constexpr char PL_TITLE[] = "PL";
inline constexpr char IFB_TITLE[] = "IFB";
inline constexpr char IFBSL_TITLE[] = "IFBSL";
inline constexpr char SL_TITLE[] = "SL";
inline constexpr char RY_TITLE[] = "RY";
inline constexpr char ISO_TITLE[] = "ISO";
inline constexpr char UR_TITLE[] = "UR";
inline constexpr char AGRP_TITLE[] = "AGRP";
} // namespace ExcelSheetTitles

namespace ExcelColumnHeaders {
inline constexpr char INDEX_HEADER[] = "Number";
inline constexpr char NAME_4_HEADER[] = "Name 4";
inline constexpr char NAME_6_HEADER[] = "Name 6";
inline constexpr char NAME_8_HEADER[] = "Name 8";
inline constexpr char NAME_8U_HEADER[] = "Name 8U";
inline constexpr char INPUT_4_HEADER[] = "Input 4";
inline constexpr char INPUT_6_HEADER[] = "Input 6";
inline constexpr char INPUT_8_HEADER[] = "Input 8";
inline constexpr char INPUT_8U_HEADER[] = "Input 8U";
inline constexpr char DESC_1_HEADER[] = "Description 1";
inline constexpr char DESC_2_HEADER[] = "Description 2";
inline constexpr char SE_LOCAL_HEADER[] = "Local";
inline constexpr char SE_REMOTE_CLIENT_HEADER[] = "R CL";
inline constexpr char SE_REMOTE_KP_HEADER[] = "R KP";
inline constexpr char SE_TAV_HEADER[] = "TAV";
inline constexpr char TRUNK_4_HEADER[] = "Trunked 4";
inline constexpr char TRUNK_6_HEADER[] = "Trunked 6";
inline constexpr char TRUNK_8_HEADER[] = "Trunked 8";
inline constexpr char TRUNK_8U_HEADER[] = "Trunked 8U";
} // namespace ExcelColumnHeaders

namespace ExcelColumnWidths {
inline constexpr double INDEX_WIDTH = 6.14;
inline constexpr double ALPHA_4_WIDTH = 7.86;
inline constexpr double ALPHA_6_WIDTH = 11.21;
inline constexpr double ALPHA_8_WIDTH = 14.64;
inline constexpr double DESCRIPTION_WIDTH = 38.6;
inline constexpr double SCROLL_ENABLE_WIDTH = 5.5;
} // namespace ExcelColumnWidths

namespace ExcelBoolValueString {
inline constexpr char TRUE_VALUE[] = "Y";
inline constexpr char FALSE_VALUE[] = "N";
} // namespace ExcelBoolValueString

// Stateless; runs on the bridge worker inside the import request, and the
// export's workbook is built on the answer thread from a layout and a
// resource list the worker took.
// Logs on "Orvel.Bridge.ExcelUtility".
class ExcelUtility {
public:
    using Resource = BrimbleMessages::Data::Resource;
    using FunctionRecords = std::vector<std::pair<uint8_t, Kelto::Model::FunctionModel>>;

    static const WorkbookRgb HEADER_FILL_COLOR;
    static const WorkbookRgb PRIMARY_TABLE_FILL_COLOR;
    static const WorkbookRgb SECONDARY_TABLE_FILL_COLOR;

    using ExportLayout = ExcelExportLayout;
    static ExportLayout LayoutOf(const Model::IntercomConfiguration& configuration);

    static std::vector<std::byte> ExportResourceToExcel(
        const BrimbleMessages::ResourceListResponse& response, const Model::IntercomConfiguration& configuration);
    // The workbook bytes; empty (with an error line) when it could not be built.
    static std::vector<std::byte> ExportResourcesToExcel(
        const std::vector<Resource>& resources, const Model::IntercomConfiguration& configuration);
    // The same from the configuration's layout alone; reads nothing else.
    static std::vector<std::byte> ExportResourcesToExcel(
        const std::vector<Resource>& resources, const ExportLayout& layout);

    // Every usable row of the workbook as a record of matrix 0 carrying only
    // what the row supplied; empty when the workbook cannot be read. Nothing
    // beyond maxBytes is unpacked.
    static FunctionRecords GenerateFunctions(const std::vector<std::byte>& bytes,
        const Model::IntercomConfiguration& configuration, std::size_t maxBytes = Workbook::DEFAULT_MAX_BYTES);

private:
    // Column positions found in a sheet's header row, counted from 1.
    struct ImportedFileColumnIndexes {
        int number = -1;
        std::map<IntercomDefinitions::AlphaSize, int> names;
        std::map<IntercomDefinitions::AlphaSize, int> inputs;
        std::map<IntercomDefinitions::AlphaSize, int> trunked;
        int description1 = -1;
        int description2 = -1;
        int local = -1;
        int remoteClient = -1;
        int remoteKeypanel = -1;
        int tav = -1;
    };

    static void AddExportHeaders(Worksheet& sheet, const ExportLayout& configuration, BrimbleAPI::ResourceType type);
    static void PopulateSheetWithType(Worksheet& sheet, const ExportLayout& configuration,
        std::vector<Resource>& resources, std::vector<Resource>* inputAlphas);
    static void SetCell(Worksheet& sheet, int column, int row, const std::string& value, const WorkbookRgb& fill,
        bool centred, bool bold);
    static void SetCell(
        Worksheet& sheet, int column, int row, int value, const WorkbookRgb& fill, bool centred, bool bold);

    static void ReadWorksheet(
        FunctionRecords& result, const Worksheet& sheet, const Model::IntercomConfiguration& configuration);
    static IntercomDefinitions::FunctionType GetResourceTypeFromSheetName(std::string_view title);
    static void FillColumnIndexes(const Worksheet& sheet, ImportedFileColumnIndexes& indexes);
    static bool ReadInteger(int& value, const WorkbookCell* cell);
    static bool ReadString(AlphaProperty<std::string>& alpha, const WorkbookCell* cell);
    static bool ReadString(Property<std::string>& text, const WorkbookCell* cell);
    static bool ReadBool(Property<bool>& flag, const WorkbookCell* cell);
};

} // namespace OrvelBridge
