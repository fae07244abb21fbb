#pragma once

#include "Alphas.h"

namespace BrimbleMessages {
namespace Data {

// One matrix of the intercom and its names.
class Matrix {
public:
    Matrix() = default;
    explicit Matrix(int matrixIndex) : matrixIndex_(matrixIndex) {}
    ORVEL_RECORD_IO_DECL(Matrix)

    ORVEL_VALUE_ACCESSORS(int, MatrixIndex, matrixIndex_)
    Alphas& GetAlphas() { return alphas_; }
    const Alphas& GetAlphas() const { return alphas_; }
    void SetAlphas(const Alphas& value) { alphas_ = value; }
    const Alphas::Alpha& GetAlpha(BrimbleAPI::AlphaSize size) const { return alphas_.GetAlpha(size); }

private:
    ORVEL_RECORD_FIELDS_DECL;

    int matrixIndex_ = 0;
    Alphas alphas_;
};

} // namespace Data
} // namespace BrimbleMessages
