#include "DataSources/DataSourceFactory.h"

#include "DataSources/IntercomClient.h"
#include "PocoLogger.h"
#include "Utility/NetworkUtilities.h"

#include <boost/asio/ip/udp.hpp>

#include <Poco/LogStream.h>

namespace OrvelBridge {

std::shared_ptr<Client> CreateDataSource(const std::string& intercom, const DataSourceFactory& simulated)
{
    if (intercom.empty())
        return nullptr;
    const auto [isAddress, address] = NetworkUtilities::ValidateIPv4Address(intercom);
    if (isAddress) {
        if (address.is_unspecified())
            return nullptr;
        return std::make_shared<IntercomClient>(address);
    }
    if (simulated) {
        if (std::shared_ptr<Client> source = simulated(intercom))
            return source;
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
        log.GetLogStream().warning() << "CreateDataSource: no IPv4 address for intercom '" << intercom << "'"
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
