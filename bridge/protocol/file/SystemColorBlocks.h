#pragma once

#include "file/ConfigurationFileBlock.h"
#include "file/ModelInterfaces.h"

namespace Kelto::File {

// Colours of whole function lists, per matrix.
class MatrixFunctionColorBlock : public ConfigurationFileBlock, public ISerializeMatrixes {
public:
    static constexpr uint16_t kRecordSize = 264;
    static constexpr int kPositions = 32;
    MatrixFunctionColorBlock();
    bool Serialize(std::ostream& stream) override;
    // Function type of a position of the record; 255 for a position without one.
    static IntercomDefinitions::FunctionType GetFunctionTypeFromPositionIndex(int position);

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

// The colours of active talk (item 0) and active listen (item 1) keys.
class SystemColorBlock : public ConfigurationFileBlock, public ISerializeIntercomConfiguration {
public:
    SystemColorBlock();
    bool Serialize(std::ostream& stream) override;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

} // namespace Kelto::File
