#pragma once

#include "IBrimbleClientInterface.h"
#include "PocoLogger.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace BrimbleMessages {
class MatrixListResponse;
namespace Data {
class Matrix;
}
} // namespace BrimbleMessages

namespace Kelto {
namespace Model {
class FunctionModel;
}
} // namespace Kelto

namespace OrvelBridge {

namespace Model {
class Function;
class FunctionList;
} // namespace Model

// The matrices of a trunked installation: the names of matrix 0's MatrixName
// functions, one function per matrix index.
class BrimbleClientMatrixResourceInterface : public IBrimbleClientInterface, private PocoLogger {
public:
    explicit BrimbleClientMatrixResourceInterface(BrimbleClient* client);

    std::unique_ptr<BrimbleMessages::MatrixListResponse> ProcessRequest();

    // One changed matrix name, for the matrix resource update.
    static BrimbleMessages::Data::Matrix GenerateBrimbleMatrixResource(uint8_t matrixIndex,
        const Kelto::Model::FunctionModel& record);

private:
    std::unique_ptr<BrimbleMessages::MatrixListResponse> GenerateMatrixListResponse(Model::FunctionList& list);
    // Only a function with some non-empty name is a matrix.
    static std::optional<BrimbleMessages::Data::Matrix> GenerateBrimbleMatrixResource(const Model::Function& function);
};

} // namespace OrvelBridge
