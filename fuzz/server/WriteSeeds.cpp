// Writes the frame scanner's seeds: requests as the client writes them (file
// messages with small files, plain requests), the same nested one level past
// the JSON nesting bound, and a few forms around them.
// Usage: server_fuzz_seeds <folder>

#include "messages/FileMessages.h"
#include "messages/MessageText.h"
#include "messages/PortMessages.h"
#include "messages/ResourceMessages.h"
#include "utilities/JsonNesting.h"

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Write(const std::string& folder, const std::string& name, const std::string& text)
{
    std::ofstream(folder + "/" + name, std::ios::binary) << text;
}

// `text` (an object) with a member nested `depth` deep before its other keys.
std::string WithNestedMember(const std::string& text, std::size_t depth)
{
    return "{\"nested\":" + std::string(depth, '[') + std::string(depth, ']') + "," + text.substr(1);
}

std::vector<std::byte> SmallFile()
{
    std::vector<std::byte> bytes;
    for (int i = 0; i < 40; ++i)
        bytes.push_back(static_cast<std::byte>(i * 37));
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    using namespace BrimbleMessages;

    OpenFileRequest open;
    open.SetRequestId(1);
    open.SetFilename("site.cfg");
    open.GetData() = SmallFile();
    const std::string openText = ToCompactJson(open);
    Write(folder, "open", openText);
    Write(folder, "open-cut", openText.substr(0, openText.size() * 2 / 3));

    MergeConfigurationFileRequest merge;
    merge.SetRequestId(2);
    merge.SetFilename("other.cfg");
    merge.SetForceMerge(true);
    merge.GetData() = SmallFile();
    Write(folder, "merge", ToCompactJson(merge));

    SaveFileResponse saved;
    saved.GetData() = SmallFile();
    Write(folder, "saved", ToCompactJson(saved));

    PortRequest port(17);
    port.SetRequestId(42);
    Write(folder, "port", ToCompactJson(port));

    std::vector<Data::Resource> resources(2);
    resources[0].GetAlphas().SetAlpha4("P\"1\\");
    resources[1].SetDescription("\xC3\x84 \xF0\x9F\x8E\xA4");
    ResourceChangeRequest names;
    names.SetResources(resources);
    Write(folder, "names", ToCompactJson(names));

    // Past the nesting bound by one level; the last at the bound.
    const std::size_t past = BrimbleUtilities::JsonNestingLimit;
    Write(folder, "deep-open", WithNestedMember(openText, past));
    Write(folder, "deep-port", WithNestedMember(ToCompactJson(port), past));
    Write(folder, "deep-names", WithNestedMember(ToCompactJson(names), past));
    Write(folder, "deep-bare", WithNestedMember(R"({"messageType":38})", past));
    Write(folder, "at-bound-port", WithNestedMember(ToCompactJson(port), past - 1));

    // Forms the scanner leaves to the reader, and ones near its edges.
    Write(folder, "comment", R"({"messageType":103,/* c */"data":"QUJD","fileName":"a"})");
    Write(folder, "escapes", R"({"messageType":103,"d\u0061ta":"QU\/D\ud83c\udfa4","fileName":"\u00c4"})");
    Write(folder, "twice", R"({"messageType":103,"data":"QUJD","data":"RUZH","messageType":110})");
    Write(folder, "nested", R"({"messageType":18,"x":[[[{"data":"QUJD"}]]],"n":-1.5e300})");
    return 0;
}
