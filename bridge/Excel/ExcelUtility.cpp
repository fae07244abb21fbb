#include "Excel/ExcelUtility.h"

#include "Model/IntercomConfiguration.h"
#include "messages/ResourceMessages.h"

#include <Poco/Logger.h>

#include <cmath>
#include <exception>
#include <limits>
#include <unordered_map>

namespace OrvelBridge {

using BrimbleAPI::ResourceType;
using BrimbleMessages::Data::EnabledBoolState;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using Kelto::Model::FunctionModel;

const WorkbookRgb ExcelUtility::HEADER_FILL_COLOR{155, 59, 150};
const WorkbookRgb ExcelUtility::PRIMARY_TABLE_FILL_COLOR{255, 255, 255};
const WorkbookRgb ExcelUtility::SECONDARY_TABLE_FILL_COLOR{200, 200, 200};

namespace {

Poco::Logger& Log()
{
    return Poco::Logger::get("Orvel.Bridge.ExcelUtility");
}

// The columns of a sheet, in their order. One table gives the header, the
// width, when the column is present, what a data row writes there and where
// the import puts what it reads.
enum class Column {
    Number,
    Name4,
    Name6,
    Name8,
    Name8U,
    Input4,
    Input6,
    Input8,
    Input8U,
    Description1,
    Description2,
    Local,
    RemoteClient,
    RemoteKeypanel,
    TAV,
    Trunked4,
    Trunked6,
    Trunked8,
    Trunked8U,
};

struct ColumnSpec {
    Column column;
    const char* header;
    double width;
    AlphaSize size; // for name, input and trunked columns
};

namespace H = ExcelColumnHeaders;
namespace W = ExcelColumnWidths;

const ColumnSpec kColumns[] = {
    {Column::Number, H::INDEX_HEADER, W::INDEX_WIDTH, AlphaSize::Default},
    {Column::Name4, H::NAME_4_HEADER, W::ALPHA_4_WIDTH, AlphaSize::Four},
    {Column::Name6, H::NAME_6_HEADER, W::ALPHA_6_WIDTH, AlphaSize::Six},
    {Column::Name8, H::NAME_8_HEADER, W::ALPHA_8_WIDTH, AlphaSize::Eight},
    {Column::Name8U, H::NAME_8U_HEADER, W::ALPHA_8_WIDTH, AlphaSize::EightWide},
    {Column::Input4, H::INPUT_4_HEADER, W::ALPHA_4_WIDTH, AlphaSize::Four},
    {Column::Input6, H::INPUT_6_HEADER, W::ALPHA_6_WIDTH, AlphaSize::Six},
    {Column::Input8, H::INPUT_8_HEADER, W::ALPHA_8_WIDTH, AlphaSize::Eight},
    {Column::Input8U, H::INPUT_8U_HEADER, W::ALPHA_8_WIDTH, AlphaSize::EightWide},
    {Column::Description1, H::DESC_1_HEADER, W::DESCRIPTION_WIDTH, AlphaSize::Default},
    {Column::Description2, H::DESC_2_HEADER, W::DESCRIPTION_WIDTH, AlphaSize::Default},
    {Column::Local, H::SE_LOCAL_HEADER, W::SCROLL_ENABLE_WIDTH, AlphaSize::Default},
    {Column::RemoteClient, H::SE_REMOTE_CLIENT_HEADER, W::SCROLL_ENABLE_WIDTH, AlphaSize::Default},
    {Column::RemoteKeypanel, H::SE_REMOTE_KP_HEADER, W::SCROLL_ENABLE_WIDTH, AlphaSize::Default},
    {Column::TAV, H::SE_TAV_HEADER, W::SCROLL_ENABLE_WIDTH, AlphaSize::Default},
    {Column::Trunked4, H::TRUNK_4_HEADER, W::ALPHA_4_WIDTH, AlphaSize::Four},
    {Column::Trunked6, H::TRUNK_6_HEADER, W::ALPHA_6_WIDTH, AlphaSize::Six},
    {Column::Trunked8, H::TRUNK_8_HEADER, W::ALPHA_8_WIDTH, AlphaSize::Eight},
    {Column::Trunked8U, H::TRUNK_8U_HEADER, W::ALPHA_8_WIDTH, AlphaSize::EightWide},
};

struct Sheet {
    const char* title;
    ResourceType type;
    bool leftOutOnTARN;
};

// The sheets in workbook order.
const Sheet kSheets[] = {
    {ExcelSheetTitles::PP_TITLE, ResourceType::PointToPoint, false},
    {ExcelSheetTitles::PL_TITLE, ResourceType::PartyLine, false},
    {ExcelSheetTitles::IFB_TITLE, ResourceType::IFB, false},
    {ExcelSheetTitles::IFBSL_TITLE, ResourceType::IFBSL, true},
    {ExcelSheetTitles::SL_TITLE, ResourceType::SpecialList, false},
    {ExcelSheetTitles::RY_TITLE, ResourceType::Relay, false},
    {ExcelSheetTitles::ISO_TITLE, ResourceType::ISO, false},
    {ExcelSheetTitles::UR_TITLE, ResourceType::UPLResource, false},
    {ExcelSheetTitles::AGRP_TITLE, ResourceType::AGRP, true},
};

// The resource types written: the nine sheets' and the input alphas of "PP".
bool IsExported(ResourceType type)
{
    if (type == ResourceType::InputAlpha)
        return true;
    for (const Sheet& sheet : kSheets) {
        if (sheet.type == type)
            return true;
    }
    return false;
}

bool IsColumnPresent(Column column, ResourceType resourceType, const ExcelUtility::ExportLayout& layout)
{
    const auto type = static_cast<FunctionType>(static_cast<uint8_t>(resourceType));
    const bool unicode = layout.unicode;
    const bool inputs = resourceType == ResourceType::PointToPoint && layout.inputAlphas;
    const bool remoteScroll = layout.remoteScroll && !layout.tarn;
    const bool trunked = IntercomDefinitions::DoesFunctionTypeUseTrunkedAlphas(type) && layout.trunking;
    switch (column) {
    case Column::Number:
    case Column::Name4:
    case Column::Name6:
    case Column::Name8:
    case Column::Description1:
        return true;
    case Column::Name8U:
        return unicode;
    case Column::Input4:
    case Column::Input6:
    case Column::Input8:
        return inputs;
    case Column::Input8U:
        return inputs && unicode;
    case Column::Description2:
        return layout.secondaryDescriptions && IntercomDefinitions::DoesFunctionTypeSupportExtendedDescription(type);
    case Column::Local:
        return IntercomDefinitions::DoesFunctionTypeSupportLocalScroll(type);
    case Column::RemoteClient:
        return IntercomDefinitions::DoesFunctionTypeSupportKeltoScroll(type) && remoteScroll;
    case Column::RemoteKeypanel:
        return IntercomDefinitions::DoesFunctionTypeSupportUniversalScroll(type) && remoteScroll;
    case Column::TAV:
        return IntercomDefinitions::DoesFunctionTypeSupportTAVScroll(type) && layout.tavScroll && !layout.tarn;
    case Column::Trunked4:
    case Column::Trunked6:
    case Column::Trunked8:
        return trunked;
    case Column::Trunked8U:
        return trunked && unicode;
    }
    return false;
}

BrimbleAPI::AlphaSize ApiSize(AlphaSize size)
{
    return static_cast<BrimbleAPI::AlphaSize>(static_cast<uint8_t>(size));
}

std::string AlphaText(const BrimbleMessages::Data::Alphas::Alpha& alpha)
{
    return alpha.IsSet() ? alpha.GetValue() : std::string();
}

std::string FlagText(const BrimbleMessages::BrimbleProperty<EnabledBoolState>& flag)
{
    if (!flag.IsSet())
        return std::string();
    return flag->GetIsSet() ? ExcelBoolValueString::TRUE_VALUE : ExcelBoolValueString::FALSE_VALUE;
}

} // namespace

// ---- Export ---------------------------------------------------------------------

std::vector<std::byte> ExcelUtility::ExportResourceToExcel(
    const BrimbleMessages::ResourceListResponse& response, const Model::IntercomConfiguration& configuration)
{
    return ExportResourcesToExcel(response.GetResources(), configuration);
}

ExcelUtility::ExportLayout ExcelUtility::LayoutOf(const Model::IntercomConfiguration& configuration)
{
    const Model::IntercomCapabilities& capabilities = configuration.GetCapabilities();
    ExportLayout layout;
    layout.unicode = capabilities.IsUnicodeSupported();
    layout.inputAlphas = configuration.GetOptions().UseInputAlphas();
    layout.secondaryDescriptions = capabilities.UsesSecondaryDescriptions();
    layout.remoteScroll = capabilities.GetFunctionLevelTrunkAndKeltoScrollable();
    layout.tavScroll = capabilities.GetFunctionLevelTAVMIRELScrollable();
    layout.trunking = capabilities.IsTrunkingSupported();
    layout.tarn = capabilities.IsTARNConfig();
    return layout;
}

std::vector<std::byte> ExcelUtility::ExportResourcesToExcel(
    const std::vector<Resource>& resources, const Model::IntercomConfiguration& configuration)
{
    return ExportResourcesToExcel(resources, LayoutOf(configuration));
}

std::vector<std::byte> ExcelUtility::ExportResourcesToExcel(
    const std::vector<Resource>& resources, const ExportLayout& configuration)
{
    try {
        std::map<ResourceType, std::vector<Resource>> lists;
        for (const Resource& resource : resources) {
            if (resource.GetMatrixIndex() == 0 && IsExported(resource.GetResourceType()))
                lists[resource.GetResourceType()].push_back(resource);
        }
        const bool tarn = configuration.tarn;
        Workbook workbook;
        bool first = true;
        for (const Sheet& entry : kSheets) {
            if (entry.leftOutOnTARN && tarn)
                continue;
            Worksheet* sheet = nullptr;
            if (first) {
                sheet = &workbook.GetActiveSheet();
                workbook.SetTitle(*sheet, entry.title);
            } else {
                sheet = &workbook.CreateSheet(entry.title);
            }
            AddExportHeaders(*sheet, configuration, entry.type);
            PopulateSheetWithType(
                *sheet, configuration, lists[entry.type], first ? &lists[ResourceType::InputAlpha] : nullptr);
            first = false;
        }
        return workbook.Save();
    } catch (const std::exception& error) {
        Log().error(std::string("ExportResourcesToExcel") + ": XLNT serialization failure: " + error.what());
        return {};
    }
}

void ExcelUtility::AddExportHeaders(Worksheet& sheet, const ExportLayout& configuration, ResourceType type)
{
    int column = 0;
    for (const ColumnSpec& spec : kColumns) {
        if (!IsColumnPresent(spec.column, type, configuration))
            continue;
        ++column;
        SetCell(sheet, column, 1, spec.header, HEADER_FILL_COLOR, true, true);
        sheet.SetColumnWidth(column, spec.width);
    }
    sheet.FreezePanes(2, 2); // "B2"
}

void ExcelUtility::PopulateSheetWithType(Worksheet& sheet, const ExportLayout& configuration,
    std::vector<Resource>& resources, std::vector<Resource>* inputAlphas)
{
    // The first input alpha of each index, found once instead of per port.
    std::unordered_map<int, const Resource*> inputsByIndex;
    if (inputAlphas != nullptr) {
        for (const Resource& candidate : *inputAlphas)
            inputsByIndex.emplace(candidate.GetResourceIndex(), &candidate);
    }
    int row = 2;
    for (const Resource& resource : resources) {
        const WorkbookRgb& fill = row % 2 == 0 ? PRIMARY_TABLE_FILL_COLOR : SECONDARY_TABLE_FILL_COLOR;
        const auto found = inputsByIndex.find(resource.GetResourceIndex());
        const Resource* input = found == inputsByIndex.end() ? nullptr : found->second;
        int column = 0;
        for (const ColumnSpec& spec : kColumns) {
            if (!IsColumnPresent(spec.column, resource.GetResourceType(), configuration))
                continue;
            ++column;
            switch (spec.column) {
            case Column::Number:
                SetCell(sheet, column, row, resource.GetResourceIndex() + 1, fill, true, true);
                break;
            case Column::Name4:
            case Column::Name6:
            case Column::Name8:
            case Column::Name8U:
                SetCell(sheet, column, row, AlphaText(resource.GetAlpha(ApiSize(spec.size))), fill, false, false);
                break;
            case Column::Input4:
            case Column::Input6:
            case Column::Input8:
            case Column::Input8U:
                // A port without an input-alpha resource keeps its input cells empty.
                SetCell(sheet, column, row, input != nullptr ? AlphaText(input->GetAlpha(ApiSize(spec.size))) : "",
                    fill, false, false);
                break;
            case Column::Description1:
                SetCell(sheet, column, row, resource.GetDescription().GetValue(), fill, false, false);
                break;
            case Column::Description2:
                SetCell(sheet, column, row, resource.GetDescriptionEx().GetValue(), fill, false, false);
                break;
            case Column::Local:
                SetCell(sheet, column, row, FlagText(resource.GetScrollLocal()), fill, true, false);
                break;
            case Column::RemoteClient:
                SetCell(sheet, column, row, FlagText(resource.GetScrollKeltoEdit()), fill, true, false);
                break;
            case Column::RemoteKeypanel:
                SetCell(sheet, column, row, FlagText(resource.GetScrollTrunk()), fill, true, false);
                break;
            case Column::TAV:
                SetCell(sheet, column, row, FlagText(resource.GetScrollTavMirel()), fill, true, false);
                break;
            case Column::Trunked4:
            case Column::Trunked6:
            case Column::Trunked8:
            case Column::Trunked8U:
                SetCell(
                    sheet, column, row, AlphaText(resource.GetTrunkedAlpha(ApiSize(spec.size))), fill, false, false);
                break;
            }
        }
        ++row;
    }
}

void ExcelUtility::SetCell(
    Worksheet& sheet, int column, int row, const std::string& value, const WorkbookRgb& fill, bool centred, bool bold)
{
    sheet.SetText(column, row, value, WorkbookCellStyle{fill, bold, centred});
}

void ExcelUtility::SetCell(
    Worksheet& sheet, int column, int row, int value, const WorkbookRgb& fill, bool centred, bool bold)
{
    sheet.SetNumber(column, row, value, WorkbookCellStyle{fill, bold, centred});
}

// ---- Import ---------------------------------------------------------------------

ExcelUtility::FunctionRecords ExcelUtility::GenerateFunctions(
    const std::vector<std::byte>& bytes, const Model::IntercomConfiguration& configuration, std::size_t maxBytes)
{
    FunctionRecords result;
    try {
        const Workbook workbook = Workbook::Load(bytes, maxBytes);
        for (const std::string& title : workbook.GetSheetTitles()) {
            if (GetResourceTypeFromSheetName(title) == FunctionType::NotSet)
                continue;
            ReadWorksheet(result, *workbook.GetSheetByTitle(title), configuration);
        }
    } catch (const std::exception& error) {
        Log().error(std::string("GenerateFunctions: workbook not readable: ") + error.what());
        return {};
    }
    return result;
}

FunctionType ExcelUtility::GetResourceTypeFromSheetName(std::string_view title)
{
    for (const Sheet& sheet : kSheets) {
        if (title == sheet.title)
            return static_cast<FunctionType>(static_cast<uint8_t>(sheet.type));
    }
    return FunctionType::NotSet;
}

void ExcelUtility::FillColumnIndexes(const Worksheet& sheet, ImportedFileColumnIndexes& indexes)
{
    const auto rows = sheet.GetRows();
    if (rows.empty() || rows.front().first != 1)
        return;
    // Left to right, so that a header found twice ends at its right-most column.
    for (const auto& [column, cell] : rows.front().second) {
        for (const ColumnSpec& spec : kColumns) {
            if (cell->text != spec.header)
                continue;
            switch (spec.column) {
            case Column::Number:
                indexes.number = column;
                break;
            case Column::Name4:
            case Column::Name6:
            case Column::Name8:
            case Column::Name8U:
                indexes.names[spec.size] = column;
                break;
            case Column::Input4:
            case Column::Input6:
            case Column::Input8:
            case Column::Input8U:
                indexes.inputs[spec.size] = column;
                break;
            case Column::Description1:
                indexes.description1 = column;
                break;
            case Column::Description2:
                indexes.description2 = column;
                break;
            case Column::Local:
                indexes.local = column;
                break;
            case Column::RemoteClient:
                indexes.remoteClient = column;
                break;
            case Column::RemoteKeypanel:
                indexes.remoteKeypanel = column;
                break;
            case Column::TAV:
                indexes.tav = column;
                break;
            case Column::Trunked4:
            case Column::Trunked6:
            case Column::Trunked8:
            case Column::Trunked8U:
                indexes.trunked[spec.size] = column;
                break;
            }
        }
    }
}

void ExcelUtility::ReadWorksheet(
    FunctionRecords& result, const Worksheet& sheet, const Model::IntercomConfiguration& configuration)
{
    const FunctionType type = GetResourceTypeFromSheetName(sheet.GetTitle());
    if (type == FunctionType::NotSet)
        return;
    ImportedFileColumnIndexes indexes;
    FillColumnIndexes(sheet, indexes);
    if (indexes.number < 0)
        return;
    const bool inputs = type == FunctionType::Port && configuration.GetOptions().UseInputAlphas();
    auto cellAt = [](const std::map<int, const WorkbookCell*>& cells, int column) -> const WorkbookCell* {
        const auto found = cells.find(column);
        return found == cells.end() ? nullptr : found->second;
    };

    for (const auto& [rowNumber, cells] : sheet.GetRows()) {
        int number = 0;
        if (!ReadInteger(number, cellAt(cells, indexes.number)))
            continue;
        // The index must fit the 16 bits it is kept in: a wrapped number
        // would name another resource. 0 (no index) is passed on and refused
        // by the import request.
        if (number < 0 || number > 65536)
            continue;
        const auto index = static_cast<uint16_t>(number - 1);
        FunctionModel record(type, index);
        bool any = false;
        for (const auto& [size, column] : indexes.names)
            any = ReadString(record.GetAlpha(size), cellAt(cells, column)) || any;

        if (inputs) {
            FunctionModel input(FunctionType::InputAlpha, index);
            bool anyInput = false;
            for (const auto& [size, column] : indexes.inputs)
                anyInput = ReadString(input.GetAlpha(size), cellAt(cells, column)) || anyInput;
            // An input cell left empty takes the port's name of that size.
            for (const auto& [size, column] : indexes.names) {
                if (!input.GetAlpha(size).IsSet())
                    anyInput = ReadString(input.GetAlpha(size), cellAt(cells, column)) || anyInput;
            }
            if (anyInput)
                result.emplace_back(uint8_t{0}, std::move(input));
        }

        if (indexes.description1 >= 0)
            any = ReadString(record.GetDescription(), cellAt(cells, indexes.description1)) || any;
        if (indexes.description2 >= 0)
            any = ReadString(record.GetExtendedDescription(), cellAt(cells, indexes.description2)) || any;
        const std::pair<int, Property<bool>*> flags[]
            = {{indexes.local, &record.IsLocalScrollable()}, {indexes.remoteClient, &record.IsKeltoScrollable()},
                {indexes.remoteKeypanel, &record.IsUniversalScrollable()}, {indexes.tav, &record.IsTAVScrollable()}};
        for (const auto& [column, flag] : flags) {
            if (column >= 0)
                any = ReadBool(*flag, cellAt(cells, column)) || any;
        }
        for (const auto& [size, column] : indexes.trunked)
            any = ReadString(record.GetRemoteAlpha(size), cellAt(cells, column)) || any;
        if (any)
            result.emplace_back(uint8_t{0}, std::move(record));
    }
}

bool ExcelUtility::ReadInteger(int& value, const WorkbookCell* cell)
{
    if (cell == nullptr || cell->type != WorkbookCellType::Number)
        return false;
    const double number = std::trunc(cell->number);
    if (!(number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()))
        return false;
    value = static_cast<int>(number);
    return true;
}

bool ExcelUtility::ReadString(AlphaProperty<std::string>& alpha, const WorkbookCell* cell)
{
    if (cell == nullptr || cell->type != WorkbookCellType::Text || cell->text.empty())
        return false;
    // A single blank is how a user clears a name.
    alpha = cell->text == " " ? std::string() : cell->text;
    return true;
}

bool ExcelUtility::ReadString(Property<std::string>& text, const WorkbookCell* cell)
{
    if (cell == nullptr || cell->type != WorkbookCellType::Text || cell->text.empty())
        return false;
    text = cell->text;
    return true;
}

bool ExcelUtility::ReadBool(Property<bool>& flag, const WorkbookCell* cell)
{
    if (cell == nullptr || cell->type != WorkbookCellType::Text)
        return false;
    if (cell->text == ExcelBoolValueString::TRUE_VALUE) {
        flag = true;
        return true;
    }
    if (cell->text == ExcelBoolValueString::FALSE_VALUE) {
        flag = false;
        return true;
    }
    return false;
}

} // namespace OrvelBridge
