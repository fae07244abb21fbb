#pragma once

#include "Client.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelto::File {
class ConfigurationFileData;
}

namespace OrvelBridge {

class ConfigurationFile;

// The data source of a connection that works on an opened configuration
// file: applied changes become the live values and are written into the
// parsed file, whose bytes are then serialised again.
//
// Threads: every operation runs on the bridge worker.
class FileClient : public Client {
public:
    explicit FileClient(std::unique_ptr<ConfigurationFile> file);
    ~FileClient() override;

    ConfigurationFile* GetConfigFile() { return _file.get(); }
    const ConfigurationFile* GetConfigFile() const { return _file.get(); }

    // Nothing to start: the file's data is in the live configuration already.
    void Start() override {}
    void ApplyChanges() override;
    // Collected until ApplyChanges.
    void AddChange(std::unique_ptr<OrvelComm::Change>&& change) override;

    // What the last ApplyChanges could not do: the kinds of the changes that
    // the file model could not take, and whether the bytes were serialised.
    struct ApplyOutcome {
        std::vector<std::string> notWritten;
        bool saved = true;
    };
    const ApplyOutcome& GetLastApplyOutcome() const { return _lastApply; }
    std::string WhatLastApplyDidNotKeep() const override;
    bool LastApplyFailedToKeep() const override { return !_lastApply.saved; }

    // Writes one change into a file's configuration record; false (the kind
    // named in `kind`) when the file cannot carry what the change edits.
    static bool WriteChange(Kelto::File::ConfigurationFileData& file, const OrvelComm::Change& change,
                            std::string& kind);

private:
    std::unique_ptr<ConfigurationFile> _file;
    std::vector<std::unique_ptr<OrvelComm::Change>> _changes;
    ApplyOutcome _lastApply;
};

} // namespace OrvelBridge
