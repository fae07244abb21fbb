#pragma once

#include "Model/ConfigurationEntity.h"
#include "Model/IntercomColorModel.h"

#include <memory>

namespace OrvelBridge {
namespace Model {

class IntercomCapabilities;

// The intercom's system colours (live only; clients read them, never edit).
class ColorConfiguration : public IDerivedConfiguration<ColorConfiguration>, public IWaitableConfigurationEntity {
public:
    static constexpr int DATA_WAIT_SECONDS = 3;

    ColorConfiguration(const ModelContext& context, const ColorConfiguration* source,
                       const IntercomCapabilities* capabilities);

    // Waits up to 3 s for the colour data; then the active colours when the
    // intercom supports system colours (an empty record when it does not);
    // none when the data did not arrive.
    std::unique_ptr<IntercomColorModel> GenerateModel() const;

    // Live side: true when a colour changed.
    bool Receive(const IntercomColorModel& received);

    void SetCapabilities(const IntercomCapabilities* capabilities) { _capabilities = capabilities; }

private:
    IntercomColorModel _colors;
    const IntercomCapabilities* _capabilities;
};

} // namespace Model
} // namespace OrvelBridge
