#include "messages/Enumerations.h"
#include "messages/JSONSerializer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace BrimbleAPI;

template <typename E>
std::string Print(int value)
{
    std::ostringstream out;
    out << static_cast<E>(value);
    return out.str();
}

struct PrintCase {
    std::string printed;
    std::string expected;
};

std::ostream& operator<<(std::ostream& os, const PrintCase& c) { return os << c.expected; }

class EnumerationPrinter : public ::testing::TestWithParam<PrintCase> {};

TEST_P(EnumerationPrinter, WritesTheTextOnly)
{
    EXPECT_EQ(GetParam().printed, GetParam().expected);
}

// Names (typos included), and the fallback of each printed enumeration.
INSTANTIATE_TEST_SUITE_P(
    Texts, EnumerationPrinter,
    ::testing::Values(
        PrintCase{Print<ChangeType>(0), "All Changes"}, PrintCase{Print<ChangeType>(5), "Clear Resource-Specific Names"},
        PrintCase{Print<ChangeType>(15), "Frame Mapping Clear"}, PrintCase{Print<ChangeType>(16), "Unspecified"},
        PrintCase{Print<ChangeType>(-1), "Unspecified"},
        PrintCase{Print<ConfigurationChangeResult>(2), "InsufficientFlash"},
        PrintCase{Print<ConfigurationChangeResult>(3), "Unspecified"},
        PrintCase{Print<ConfigurationChangeResult>(5), "Unknown"},
        PrintCase{Print<ExportExcelResult>(0), "Unspecified"}, PrintCase{Print<ExportExcelResult>(2), "Invalid"},
        PrintCase{Print<ExportExcelResult>(4), "Failure_Unspecified"},
        PrintCase{Print<IntercomStatus>(6), "Standy"}, PrintCase{Print<IntercomStatus>(8), "CapabilityConflict"},
        PrintCase{Print<IntercomStatus>(9), "Unspecified"},
        PrintCase{Print<KeyChangeResult>(10), "Invalid_SpecialFunctionDIMNeedsPPOrSLOnLevel0"},
        PrintCase{Print<KeyChangeResult>(11), "Invalid_SpecialFunctionDIMNeedsPPOrSLOnLevel0"},
        PrintCase{Print<KeyChangeResult>(12), "NeedsConfirmation"}, PrintCase{Print<KeyChangeResult>(13), "Unknown"},
        PrintCase{Print<KeyChangeResult>(-1), "Unknown"},
        PrintCase{Print<MergeConfigurationFileResult>(4), "Warning_RequireForceFlag_ResourceCountMismatch"},
        PrintCase{Print<MergeConfigurationFileResult>(11), "Invalid"},
        PrintCase{Print<MessageStatus>(5), "NetworkTimeout"}, PrintCase{Print<MessageStatus>(6), "Unspecified"},
        PrintCase{Print<OpenFileResult>(0), "Unspecified"}, PrintCase{Print<OpenFileResult>(7), "Failure_Unspecified"},
        PrintCase{Print<OpenFileResult>(8), "Invalid"},
        PrintCase{Print<PortChangeResult>(3), "InvalidPageSetup"}, PrintCase{Print<PortChangeResult>(4), "Unspecified"},
        PrintCase{Print<RedundantFrameMappingTableWarningCode>(2), "FrameNotLicensedForIntelligentRedundancy"},
        PrintCase{Print<RedundantFrameMappingTableWarningCode>(4), "Unspecified"},
        PrintCase{Print<ResourceChangeResponseSummary>(3), "CriticalError"},
        PrintCase{Print<ResourceChangeResponseSummary>(4), "Unspecified"},
        PrintCase{Print<ResourceChangeResult>(2), "GeneralFailure"},
        PrintCase{Print<ResourceChangeResult>(3), "Unspecified"},
        PrintCase{Print<ResourceParameter>(0), "Unspecified"}, PrintCase{Print<ResourceParameter>(16), "KeltoScroll"},
        PrintCase{Print<ResourceParameter>(20), "BackgroundColor"},
        PrintCase{Print<ResourceParameter>(21), "Unspecified"},
        PrintCase{Print<ResourceParameterWarning>(4), "Failure_InvalidTypeOrIndexes"},
        PrintCase{Print<ResourceParameterWarning>(5), "Unspecified"},
        PrintCase{Print<ResourceType>(0), "PointToPoint"}, PrintCase{Print<ResourceType>(14), "IFBSL"},
        PrintCase{Print<ResourceType>(15), "Max"}, PrintCase{Print<ResourceType>(255), "Invalid"},
        PrintCase{Print<ResourceType>(16), "Unspecified"},
        PrintCase{Print<SaveFileResult>(5), "Failure_DataTransferTimeout"},
        PrintCase{Print<SaveFileResult>(7), "Invalid"},
        PrintCase{Print<UnsubscribeType>(8), "DuplicateAlphas"}, PrintCase{Print<UnsubscribeType>(9), "Max"},
        PrintCase{Print<UnsubscribeType>(255), "Invalid"}, PrintCase{Print<UnsubscribeType>(10), "Unspecified"}));

TEST(EnumerationPrinterStream, AppendsToWhatTheStreamHolds)
{
    std::ostringstream out;
    out << "status " << IntercomStatus::Connected << '/' << ResourceType::IFB;
    EXPECT_EQ(out.str(), "status Connected/IFB");
}

TEST(AlphaSizeIncrement, AddsOneWithoutStoppingOrWrapping)
{
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {255, 256}, {-1, 0}};
    for (const auto& [from, to] : cases) {
        AlphaSize size = static_cast<AlphaSize>(from);
        const AlphaSize returned = ++size;
        EXPECT_EQ(static_cast<int>(size), to) << from;
        EXPECT_EQ(returned, size) << from;
    }
}

// Unnamed numbers are carried unchanged: read with the integer rule, written back.
TEST(EnumerationJson, UnnamedValueIsStoredAndWrittenBack)
{
    ResourceType type = ResourceType::Invalid;
    ASSERT_TRUE(BrimbleMessages::JSONSerializer::Set(type, Json::Value(1000)));
    EXPECT_EQ(static_cast<int>(type), 1000);
    EXPECT_EQ(BrimbleMessages::JSONSerializer::ToJson(type), Json::Value(1000));

    PortAllocationEntryWarning warning = PortAllocationEntryWarning::None;
    ASSERT_TRUE(BrimbleMessages::JSONSerializer::Set(warning, Json::Value(-1)));
    EXPECT_EQ(warning, PortAllocationEntryWarning::Unset);
}

} // namespace
