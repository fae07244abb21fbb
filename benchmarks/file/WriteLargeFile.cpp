// Writes the configuration file of a large intercom (the one the file
// benchmarks open) for programs that open it from disk:
//   large_configuration_file <path> <ports> [lists] [filled]
// ("filled": every name, label, gain and list filled as well).
// The file is written beside the path and renamed over it once complete.

#include "LargeIntercom.h"

#include "file/ConfigurationFileData.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <path> <ports> [lists] [filled]\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    const long ports = std::strtol(argv[2], nullptr, 10);
    const long lists = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 100;
    if (ports < 1 || ports > 65535 || lists < 1 || lists > 65535) {
        std::fprintf(stderr, "ports and lists must be 1-65535\n");
        return 2;
    }
    Kelto::File::ConfigurationFileData data;
    const bool filled = argc > 4 && std::string(argv[4]) == "filled";
    data.GetConfiguration() = filled ? LargeIntercom::BuildFilled(static_cast<uint16_t>(ports), static_cast<uint16_t>(lists))
                                     : LargeIntercom::Build(static_cast<uint16_t>(ports), static_cast<uint16_t>(lists));
    auto& header = data.GetHeader();
    header.SetSaveType(Kelto::File::ConfigurationFileHeader::Full);
    header.SetLastSavedApplication(Kelto::File::ConfigurationFileHeader::OrvelQuill);
    header.SetFileVersion("1.3.0");
    std::string bytes;
    if (!data.Serialize(bytes)) {
        std::fprintf(stderr, "the configuration did not serialize\n");
        return 1;
    }
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "could not write %s\n", partial.c_str());
            std::remove(partial.c_str());
            return 1;
        }
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "could not rename %s to %s\n", partial.c_str(), path.c_str());
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
