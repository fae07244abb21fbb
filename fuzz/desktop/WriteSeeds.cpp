// Writes the client fuzz targets' seeds: the answers the bridge writes, one
// of each type the client takes (as the message library writes it), each
// again with a list whose element is nested one level past the JSON nesting
// bound, resource lists with records of every form (one nested to the bound),
// a single record, and a few texts around them.
// Usage: desktop_fuzz_seeds <folder>

#include "messages/MessageText.h"
#include "messages/Messages.h"
#include "utilities/JsonNesting.h"

#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

void Write(const std::string& folder, const std::string& name, const std::string& text)
{
    std::ofstream(folder + "/" + name, std::ios::binary) << text;
}

// Arrays nested `depth` deep.
std::string Nested(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

// `text` (an object) with a list whose second element nests `depth` levels
// below the list, the top object and the list counting two.
std::string WithNestedList(const std::string& text, std::size_t depth)
{
    return text.substr(0, text.size() - 1) + (text.size() > 2 ? "," : "") + "\"resource\":[{}," + Nested(depth) + "]}";
}

// The message as a default one is written (those that have one), and again
// nested past the bound.
template <typename Message>
void WriteDefault(const std::string& folder, const std::string& name)
{
    if constexpr (std::is_default_constructible_v<Message>) {
        const std::string text = BrimbleMessages::ToCompactJson(Message());
        Write(folder, name, text);
        Write(folder, "deep-" + name, WithNestedList(text, BrimbleUtilities::JsonNestingLimit - 1));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    using namespace BrimbleMessages;

#define ORVEL_BRIDGE_RESPONSE(type, Message, signal, Action) WriteDefault<Message>(folder, "answer-" #type);
#include "api/BridgeResponses.def"
#undef ORVEL_BRIDGE_RESPONSE

    std::vector<Data::Resource> resources;
    Data::Resource full(7, 0, BrimbleAPI::ResourceType(9));
    full.GetAlphas().SetAlpha(BrimbleAPI::AlphaSize::Alpha4, "A\"\\/\b\x01 \xF0\x9F\x8E\xA4");
    full.GetAlphas().GetAlpha(BrimbleAPI::AlphaSize::Alpha4).SetDuplicate(true);
    full.GetTrunkedAlphas().SetAlpha(BrimbleAPI::AlphaSize::Alpha8, "TRUNK");
    full.SetDescription(std::string("with\0nul", 8));
    full.SetScrollLocal({true, false});
    full.SetLatch({true, true});
    full.SetTextColor("#bec8d3");
    full.SetNullified(true);
    resources.push_back(full);
    for (int i = 0; i < 4; ++i) {
        Data::Resource port(i, i % 2, BrimbleAPI::ResourceType(i % 3));
        port.GetAlphas().SetAlpha4("P" + std::to_string(i));
        resources.push_back(port);
    }
    ResourceListResponse list;
    list.SetResources(resources);
    const std::string listText = ToCompactJson(list);
    Write(folder, "resource-list", listText);
    Write(folder, "resource-list-cut", listText.substr(0, listText.size() / 2));
    Write(folder, "resource-list-at-bound", WithNestedList(listText, BrimbleUtilities::JsonNestingLimit - 2));
    std::string record;
    full.AppendJson(record);
    Write(folder, "resource-record", record);
    Write(folder, "resource-list-odd",
          R"({"messageType":2,"resource":[null,{"resourceIndex":5.0},[[1]],{"alphas":{"alpha4":"\ud83c\udfa4"}},)"
          R"({"resourc\u0065Index":1,"latch":{"isSet":true}}],"resource":[{}]})");
    return 0;
}
