#include "DataSources/DataSourceFactory.h"

#include "DataSources/IntercomClient.h"
#include "LogHelper.h"
#include "PocoLogger.h"
#include "Utility/NetworkUtilities.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/udp.hpp>

#include <arpa/inet.h>

#include <Poco/LogStream.h>

namespace OrvelBridge {

namespace {

// The resolver also reads numbers in the old short forms ("7" is 0.0.0.7,
// "10.1" is 10.0.0.1); an intercom's address is written in the dotted form,
// and such a text is no host name either.
bool IsShortNumericAddress(const std::string& intercom)
{
    const std::string host = intercom.substr(0, intercom.find(':'));
    in_addr address{};
    return !host.empty() && inet_aton(host.c_str(), &address) != 0 && inet_pton(AF_INET, host.c_str(), &address) != 1;
}

} // namespace

std::shared_ptr<Client> CreateDataSource(const std::string& intercom, const DataSourceFactory& simulated)
{
    if (intercom.empty())
        return nullptr;
    // Parsed quietly: a simulated intercom's name or a host name is no error.
    boost::system::error_code notAnAddress;
    const auto address = boost::asio::ip::make_address_v4(intercom, notAnAddress);
    if (!notAnAddress) {
        if (address.is_unspecified())
            return nullptr;
        return std::make_shared<IntercomClient>(address);
    }
    if (simulated) {
        if (std::shared_ptr<Client> source = simulated(intercom))
            return source;
    }
    if (IsShortNumericAddress(intercom)) {
        PocoLogger log;
        log.GetLogStream().warning() << "CreateDataSource: '" << TextForLog(intercom)
                                     << "' is neither a dotted IPv4 address nor a host name" << std::endl;
        return nullptr;
    }
    // The matrix protocol is IPv4 only: the first IPv4 endpoint, wherever the
    // resolver puts it among the others.
    const auto endpoints = NetworkUtilities::ResolveDNSName(intercom, IntercomClient::MatrixPort);
    for (const auto& endpoint : endpoints) {
        if (endpoint.address().is_v4())
            return std::make_shared<IntercomClient>(
                boost::asio::ip::udp::endpoint(endpoint.address(), endpoint.port()));
    }
    if (!endpoints.empty()) {
        PocoLogger log;
        log.GetLogStream().warning() << "CreateDataSource: no IPv4 address for intercom '" << TextForLog(intercom) << "'"
                                     << std::endl;
    }
    return nullptr;
}

DataSourceFactory MakeDefaultDataSourceFactory(DataSourceFactory simulated)
{
    return [simulated = std::move(simulated)](const std::string& intercom) {
        return CreateDataSource(intercom, simulated);
    };
}

} // namespace OrvelBridge
