/*
 * Checks the payload objects that change events hand to subscribers. The port and IFB payloads can
 * be built from an index alone or from a record, and IsAnyParameterSet tells whether they carry a
 * change beyond that index. The key and resource payloads are checked for returning the address
 * and parameters they were given.
 */
#include "Utility/IFBChangedEventParameters.h"
#include "Utility/KeyChangedEventParameters.h"
#include "Utility/PortChangedEventParameters.h"
#include "Utility/ResourceChangedEventParameters.h"

#include <gtest/gtest.h>

using namespace OrvelBridge;
using IntercomDefinitions::Gain;

namespace {

TEST(ChangedEventParameters, PortPayloadFromIndexIsEmptyUntilAFieldIsSet)
{
    // An index identifies the port but is no change, so the payload counts as empty until a field
    // such as toneEnabled is assigned.
    PortChangedEventParameters parameters(uint16_t{12});
    EXPECT_EQ(parameters.GetChangedPortParameters().GetFunctionIndex(), 12);
    EXPECT_FALSE(parameters.IsAnyParameterSet());
    parameters.GetChangedPortParameters().toneEnabled = true;
    EXPECT_TRUE(parameters.IsAnyParameterSet());

    Kelto::Model::PortModel record(3);
    // A gain of Zero is still an assigned value: what counts is that the field was set, not what
    // it holds.
    record.outputGain = Gain::Zero;
    const PortChangedEventParameters copied(record);
    EXPECT_TRUE(copied.IsAnyParameterSet());
    EXPECT_EQ(copied.GetChangedPortParameters(), record);
}

TEST(ChangedEventParameters, IFBPayloadFromIndexOnlyIsSetOnceTheOutputGainIs)
{
    IFBChangedEventParameters parameters(uint16_t{4});
    EXPECT_EQ(parameters.GetFunctionIndex(), 4);
    // The index property reports itself as set while IsAnyParameterSet below stays false, so that
    // check has to leave the index out.
    EXPECT_TRUE(parameters.GetFunctionIndexProperty().IsSet());
    EXPECT_EQ(parameters.GetChangedParameters(), nullptr);
    EXPECT_FALSE(parameters.IsAnyParameterSet());
    parameters.GetOutputGain() = Gain::Zero;
    EXPECT_TRUE(parameters.IsAnyParameterSet());

    Kelto::Model::IFBModel record(4);
    IFBChangedEventParameters withRecord(4, &record);
    EXPECT_FALSE(withRecord.IsAnyParameterSet()); // a record with nothing set
    // Changed after the payload was built, and the payload sees it: it keeps a pointer to the
    // record, not a copy. The record must therefore outlive the payload.
    record.GetRemoteTally() = true;
    EXPECT_TRUE(withRecord.IsAnyParameterSet());
    EXPECT_EQ(withRecord.GetChangedParameters(), &record);
}

TEST(ChangedEventParameters, KeyAndResourcePayloadsCarryTheirAddress)
{
    Kelto::Model::KeyModel key;
    // Port 300 does not fit in a byte, so a port index narrowed to eight bits would come back as
    // 44.
    KeyChangedEventParameters keyParameters(300, 2, 7, &key);
    EXPECT_EQ(keyParameters.GetPortIndex(), 300);
    EXPECT_EQ(keyParameters.GetPageIndex(), 2);
    EXPECT_EQ(keyParameters.GetKeyIndex(), 7);
    EXPECT_EQ(keyParameters.GetChangedParameters(), &key);
    keyParameters.SetPortIndex(1);
    keyParameters.SetPageIndex(3);
    keyParameters.SetKeyIndex(4);
    // Null is an accepted value for the parameters and is returned as such.
    keyParameters.SetChangedParameters(nullptr);
    EXPECT_EQ(keyParameters.GetPortIndex(), 1);
    EXPECT_EQ(keyParameters.GetPageIndex(), 3);
    EXPECT_EQ(keyParameters.GetKeyIndex(), 4);
    EXPECT_EQ(keyParameters.GetChangedParameters(), nullptr);

    Kelto::Model::FunctionModel function(IntercomDefinitions::FunctionType::IFB, 9);
    function.GetDescription() = "desc";
    const Model::ResourceChangedEventParameters resource(2, function);
    EXPECT_EQ(resource.GetMatrixIndex(), 2);
    EXPECT_EQ(resource.GetChangedParameters(), function);
}

} // namespace
