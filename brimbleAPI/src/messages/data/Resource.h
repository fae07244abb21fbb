#pragma once

#include "../Enumerations.h"
#include "Alphas.h"
#include "EnabledBoolState.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// One addressable function of an intercom with its names and options.
class Resource {
public:
    Resource() = default;
    Resource(int resourceIndex, int matrixIndex, BrimbleAPI::ResourceType resourceType)
        : resourceIndex_(resourceIndex), matrixIndex_(matrixIndex), resourceType_(resourceType)
    {
    }
    ORVEL_RECORD_IO_DECL(Resource)

    ORVEL_VALUE_ACCESSORS(int, ResourceIndex, resourceIndex_)
    ORVEL_VALUE_ACCESSORS(int, MatrixIndex, matrixIndex_)
    ORVEL_VALUE_ACCESSORS(BrimbleAPI::ResourceType, ResourceType, resourceType_)

    Alphas& GetAlphas() { return alphas_; }
    const Alphas& GetAlphas() const { return alphas_; }
    void SetAlphas(const Alphas& value) { alphas_ = value; }
    Alphas& GetTrunkedAlphas() { return trunkedAlphas_; }
    const Alphas& GetTrunkedAlphas() const { return trunkedAlphas_; }
    void SetTrunkedAlphas(const Alphas& value) { trunkedAlphas_ = value; }
    Alphas::Alpha& GetAlpha(BrimbleAPI::AlphaSize size) { return alphas_.GetAlpha(size); }
    const Alphas::Alpha& GetAlpha(BrimbleAPI::AlphaSize size) const { return alphas_.GetAlpha(size); }
    Alphas::Alpha& GetTrunkedAlpha(BrimbleAPI::AlphaSize size) { return trunkedAlphas_.GetAlpha(size); }
    const Alphas::Alpha& GetTrunkedAlpha(BrimbleAPI::AlphaSize size) const { return trunkedAlphas_.GetAlpha(size); }

    ORVEL_PROPERTY_ACCESSORS(std::string, Description, description_)
    ORVEL_PROPERTY_ACCESSORS(std::string, DescriptionEx, descriptionEx_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, ScrollLocal, scrollLocal_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, ScrollTrunk, scrollTrunk_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, ScrollKeltoEdit, scrollKeltoEdit_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, ScrollTavMirel, scrollTavMirel_)
    // isSet true: latching is disabled for the resource.
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, Latch, latch_)
    ORVEL_PROPERTY_ACCESSORS(std::string, TextColor, textColor_)
    ORVEL_PROPERTY_ACCESSORS(std::string, BackgroundColor, backgroundColor_)
    // A placeholder: the bridge's model holds the resource as a null function.
    ORVEL_VALUE_ACCESSORS(bool, Nullified, nullified_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int resourceIndex_ = -1;
    int matrixIndex_ = -1;
    BrimbleAPI::ResourceType resourceType_ = BrimbleAPI::ResourceType::Invalid;
    Alphas alphas_;
    Alphas trunkedAlphas_;
    BrimbleProperty<std::string> description_;
    BrimbleProperty<std::string> descriptionEx_;
    BrimbleProperty<EnabledBoolState> scrollLocal_;
    BrimbleProperty<EnabledBoolState> scrollTrunk_;
    BrimbleProperty<EnabledBoolState> scrollKeltoEdit_;
    BrimbleProperty<EnabledBoolState> scrollTavMirel_;
    BrimbleProperty<EnabledBoolState> latch_;
    BrimbleProperty<std::string> textColor_;
    BrimbleProperty<std::string> backgroundColor_;
    bool nullified_ = false;
};

} // namespace Data
} // namespace BrimbleMessages
