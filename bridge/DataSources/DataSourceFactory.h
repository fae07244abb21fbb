#pragma once

#include <functional>
#include <memory>
#include <string>

namespace OrvelBridge {

class Client;

// Turns an intercom selection text into a data source, or none.
using DataSourceFactory = std::function<std::shared_ptr<Client>(const std::string& intercom)>;

// The bridge's own choice of data source for a selection text:
// - dotted IPv4 text: a live matrix at that address, UDP port 27410;
// - otherwise what `simulated` makes of the text (the simulated intercoms'
//   names), when it makes anything;
// - otherwise the text resolved as "host" or "host:port" (port 27410 unless
//   given), a live matrix at the first IPv4 endpoint; none when nothing
//   resolves.
// Nothing is started and nothing is sent; the caller starts the source.
std::shared_ptr<Client> CreateDataSource(const std::string& intercom, const DataSourceFactory& simulated);

// The same as a factory object for BridgeOptions::createDataSource.
DataSourceFactory MakeDefaultDataSourceFactory(DataSourceFactory simulated);

} // namespace OrvelBridge
