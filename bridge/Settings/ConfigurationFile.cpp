#include "Settings/ConfigurationFile.h"

#include "Settings/AtomicFile.h"

#include <Poco/Exception.h>
#include <Poco/File.h>
#include <Poco/JSON/Object.h>
#include <Poco/JSON/Parser.h>
#include <Poco/Path.h>

#include <arpa/inet.h>

#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

namespace OrvelBridge {
namespace Settings {

namespace {

// One key read into one field; a value of the wrong kind keeps the default.
template <typename T, typename Convert>
void ReadKey(const Poco::JSON::Object& object, const char* key, T& field, Convert convert)
{
    if (!object.has(key))
        return;
    try {
        field = convert(object.get(key));
    } catch (const Poco::Exception& e) {
        std::cerr << "Error: configuration value \"" << key << "\" is not valid (" << e.displayText()
                  << "); using " << field << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "Error: configuration value \"" << key << "\" is not valid (" << e.what()
                  << "); using " << field << std::endl;
    }
}

std::int32_t ToInt32(const Poco::Dynamic::Var& value)
{
    if (value.isString() || value.isEmpty() || value.isBoolean())
        throw std::invalid_argument("not a number");
    const double number = value.convert<double>();
    if (number != static_cast<double>(static_cast<long long>(number)) ||
        number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
        throw std::out_of_range("not a 32-bit integer");
    return static_cast<std::int32_t>(number);
}

// Shown in messages as the dotted text it was written as.
struct SendAddress {
    std::uint32_t value;
};

std::ostream& operator<<(std::ostream& out, const SendAddress& address)
{
    return out << ConfigurationFile::AddressText(address.value);
}

} // namespace

bool ConfigurationFile::ParseSendAddress(const std::string& text, std::uint32_t& address)
{
    in_addr parsed{};
    if (::inet_pton(AF_INET, text.c_str(), &parsed) != 1 || parsed.s_addr == 0)
        return false;
    address = ntohl(parsed.s_addr);
    return true;
}

std::string ConfigurationFile::AddressText(std::uint32_t address)
{
    in_addr value{};
    value.s_addr = htonl(address);
    char text[INET_ADDRSTRLEN] = {};
    return ::inet_ntop(AF_INET, &value, text, sizeof text) ? text : "";
}

ConfigurationFile::ConfigurationFile()
{
    Initialize(HomeFolder());
}

ConfigurationFile::ConfigurationFile(const std::string& homeFolder)
{
    std::string home = homeFolder;
    if (home.empty() || home.back() != '/')
        home += '/';
    Initialize(home);
}

std::string ConfigurationFile::HomeFolder()
{
    std::string home = Poco::Path::home();
    if (home.empty() || home.back() != '/')
        home += '/';
    return home;
}

std::string ConfigurationFile::OrvelFolder(const std::string& homeFolder)
{
    return homeFolder + ".orvel/";
}

void ConfigurationFile::Initialize(const std::string& homeFolder)
{
    _configurationFilePath = OrvelFolder(homeFolder) + "bridge.conf";
    _logFilePath = OrvelFolder(homeFolder) + "logs/bridge.log";
    try {
        Poco::File(OrvelFolder(homeFolder)).createDirectories();
    } catch (const Poco::Exception& e) {
        std::cerr << "Error: could not create folder " << OrvelFolder(homeFolder) << ": " << e.displayText()
                  << std::endl;
    }
    ReadConfiguationFile();
}

void ConfigurationFile::ReadConfiguationFile()
{
    bool exists = false;
    try {
        exists = Poco::File(_configurationFilePath).exists();
    } catch (const Poco::Exception&) {
    }
    if (!exists) {
        std::cout << "Warning: configuration file does not exist" << std::endl
                  << "Creating configuration file with default values" << std::endl;
        CreateConfiguratonFile(_configurationFilePath);
        return;
    }

    std::ifstream in(_configurationFilePath);
    if (!in.good()) {
        std::cerr << "Error: could not open configuration file" << std::endl
                  << "Creating new configuration file" << std::endl;
        CreateConfiguratonFile(_configurationFilePath);
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    in.close();

    // A file that does not parse is kept for its owner to mend: it is never
    // overwritten, and every value stays at its default.
    Poco::JSON::Object::Ptr object;
    try {
        Poco::JSON::Parser parser;
        Poco::Dynamic::Var root = parser.parse(text.str());
        object = root.extract<Poco::JSON::Object::Ptr>();
    } catch (const Poco::Exception& e) {
        std::cerr << "Error: configuration file " << _configurationFilePath << " is not a JSON object ("
                  << e.displayText() << "); using default values" << std::endl;
        return;
    } catch (const std::exception& e) {
        std::cerr << "Error: configuration file " << _configurationFilePath << " is not a JSON object (" << e.what()
                  << "); using default values" << std::endl;
        return;
    }
    if (object.isNull())
        return;

    ReadKey(*object, "loggingLevel", _loggingLevel, [](const Poco::Dynamic::Var& v) {
        if (!v.isString())
            throw std::invalid_argument("not a text");
        return v.convert<std::string>();
    });
    ReadKey(*object, "allowRemoteConnections", _allowRemoteConnections, [](const Poco::Dynamic::Var& v) {
        if (!v.isBoolean())
            throw std::invalid_argument("not true or false");
        return v.convert<bool>();
    });
    ReadKey(*object, "timeout", _timeout, ToInt32);
    ReadKey(*object, "maximumFileSize", _maximumFileSize, ToInt32);
    SendAddress broadcast{_discoveryBroadcastAddress};
    ReadKey(*object, DiscoveryBroadcastAddressKey, broadcast, [](const Poco::Dynamic::Var& v) {
        SendAddress address{0};
        if (!v.isString() || !ParseSendAddress(v.convert<std::string>(), address.value))
            throw std::invalid_argument("not an IPv4 address such as 255.255.255.255");
        return address;
    });
    _discoveryBroadcastAddress = broadcast.value;
}

bool ConfigurationFile::CreateConfiguratonFile(const std::string& file) const
{
    // Poco's default object keeps its keys sorted, which gives the file's order.
    Poco::JSON::Object object;
    object.set("allowRemoteConnections", _allowRemoteConnections);
    object.set("loggingLevel", _loggingLevel);
    object.set("maximumFileSize", _maximumFileSize);
    object.set("timeout", _timeout);
    std::ostringstream text;
    object.stringify(text, 0);

    std::string error;
    if (!WriteFileAtomically(file, text.str(), 0644, &error)) {
        std::cerr << "Error: could not create file" << std::endl;
        return false;
    }
    return true;
}

} // namespace Settings
} // namespace OrvelBridge
