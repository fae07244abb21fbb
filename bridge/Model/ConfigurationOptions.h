#pragma once

#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>

namespace OrvelBridge {
namespace Model {

class IntercomConfiguration;

// The option part of a configuration root: per-port sizes and the option
// flags. Each read takes the root's own value, else the live source's, else 0.
class ConfigurationOptions {
public:
    explicit ConfigurationOptions(const IntercomConfiguration* root) : _root(root) {}

    uint16_t GetPageCount() const;     // setup pages per port
    uint16_t GetKeypanelCount() const; // keypanel positions per port
    uint16_t GetKeyCount() const;      // keys per page
    uint16_t GetTalkLevelCount() const;
    uint16_t GetListenLevelCount() const;
    bool UseInputAlphas() const;
    bool UseUnicodeAlphas() const;

    void Rebind(const IntercomConfiguration* root) { _root = root; }

private:
    const IntercomConfiguration* _root;
};

// The resource counts of a configuration root and their limits.
class ConfigurationResources {
public:
    explicit ConfigurationResources(const IntercomConfiguration* root) : _root(root) {}

    // The count of a list type as the root shows it (ports from the frame table).
    uint16_t GetCount(IntercomDefinitions::FunctionType type) const;
    uint16_t GetMaximumConfigurableResourceCount(IntercomDefinitions::FunctionType type) const;

    void Rebind(const IntercomConfiguration* root) { _root = root; }

private:
    const IntercomConfiguration* _root;
};

} // namespace Model
} // namespace OrvelBridge
