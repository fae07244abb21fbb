#pragma once

// Gives every request parameter of a message (its data mix-ins and the own
// fields its reader needs) a value drawn from next(), so that an answer
// synchronised with it gets past its refusals and into its loops. Shared by
// the factory tests and the factory fuzz target.

#include "core/KeltoMessage.h"
#include "core/MessageDataInterfaces.h"
#include "messages/Messages2.h"

#include <cstdint>

namespace MessageTest {

template <class Mixin, class Message, class Apply>
void IfHas(Message& message, Apply apply)
{
    if (auto* mixin = dynamic_cast<Mixin*>(&message)) {
        apply(*mixin);
    }
}

// next() returns one byte; ranges and counts take single bytes so that the
// readers' loops stay small.
template <class Next>
void PrimeRequest(Kelto::KeltoMessage& message, Next next)
{
    using namespace Kelto::Message;
    using IntercomDefinitions::AlphaSize;
    using IntercomDefinitions::FunctionType;
    IfHas<IUsesRange<uint16_t, uint16_t>>(message, [&](auto& m) { m.SetRange(next(), next()); });
    IfHas<IUsesRange<uint8_t, uint8_t>>(message, [&](auto& m) { m.SetRange(next(), next() % 17); });
    IfHas<IUsesRange<uint8_t, uint16_t>>(message, [&](auto& m) { m.SetRange(next(), next()); });
    IfHas<IUsesMatrixIndex>(message, [&](auto& m) { m.SetMatrixIndex(next()); });
    IfHas<IUsesFunctionType>(message, [&](auto& m) { m.SetFunctionType(static_cast<FunctionType>(next() % 15)); });
    IfHas<IUsesKeyAssignmentFunctionType>(
        message, [&](auto& m) { m.SetKeyAssignmentFunctionType(static_cast<FunctionType>(next() % 15)); });
    IfHas<IUsesAlphaSize>(message, [&](auto& m) { m.SetAlphaSize(static_cast<AlphaSize>(1 + next() % 4)); });
    IfHas<IUsesFunctionIndex>(message, [&](auto& m) { m.SetFunctionIndex(next()); });
    IfHas<IUsesDIMIndex>(message, [&](auto& m) { m.SetDIMIndex(next()); });
    IfHas<IUsesFrameIndex>(message, [&](auto& m) { m.SetFrameIndex(next()); });
    IfHas<IUsesPortNumber>(message, [&](auto& m) { m.SetPortNumber(next()); });
    IfHas<IUsesCloudFrameStartingPortIndex>(message, [&](auto& m) { m.SetCloudFrameStartingPortIndex(next()); });
    IfHas<IUsesKeypanelCount>(message, [&](auto& m) { m.SetKeypanelCount(next() % 9); });
    IfHas<IUsesPageIndex>(message, [&](auto& m) { m.SetPageIndex(next()); });
    IfHas<IUsesPageCount>(message, [&](auto& m) { m.SetPageCount(next() % 9); });
    IfHas<IUsesKeyCount>(message, [&](auto& m) { m.SetKeyCount(next() % 33); });
    IfHas<IUsesMIRELIndex>(message, [&](auto& m) { m.SetMIRELIndex(next()); });
    IfHas<IUsesMIRELMode>(message, [&](auto& m) { m.SetMIRELMode(next() % 3); });
    IfHas<IUsesTAV19Index>(message, [&](auto& m) { m.SetTAV19Index(next()); });
    IfHas<IUsesTAVMode>(message, [&](auto& m) { m.SetTAVMode(next() % 2); });
    IfHas<IUsesKORV5Index>(message, [&](auto& m) { m.SetKORV5Index(next()); });
    IfHas<IUsesKORV5Mode>(message, [&](auto& m) { m.SetKORV5Mode(next() % 2); });
    IfHas<IUsesTAV19KeyCount>(message, [&](auto& m) { m.SetTAV19KeyCount(next() % 20); });
    IfHas<IUsesTAV19PageCount>(message, [&](auto& m) { m.SetTAV19PageCount(next() % 9); });
    IfHas<IUsesTAV19PanelCount>(message, [&](auto& m) { m.SetTAV19PanelCount(next() % 9); });
    IfHas<IUsesKORV5KeyCount>(message, [&](auto& m) { m.SetKORV5KeyCount(next() % 20); });
    IfHas<IUsesKORV5PageCount>(message, [&](auto& m) { m.SetKORV5PageCount(next() % 9); });
    IfHas<IUsesKORV5PanelCount>(message, [&](auto& m) { m.SetKORV5PanelCount(next() % 9); });
    IfHas<IUsesTAV4186KeyCount>(message, [&](auto& m) { m.SetTAV4186KeyCount(next() % 20); });
    IfHas<IUsesTAV4186PageCount>(message, [&](auto& m) { m.SetTAV4186PageCount(next() % 33); });
    IfHas<IUsesTAV4186PanelCount>(message, [&](auto& m) { m.SetTAV4186PanelCount(next() % 9); });

    IfHas<VolumeRequest>(message, [&](auto& m) { m.SetVolumeType(static_cast<IntercomDefinitions::VolumeType>(1 + next() % 2)); });
    IfHas<VolumeTableRequest>(message, [&](auto& m) {
        m.SetAlphaSizeConfigurationCapability(true);
        m.SetMultiAlphaSize(true);
    });
    IfHas<MirrorStatusRequest>(message, [&](auto& m) { m.SetDestination(static_cast<MirrorStatusRequest::Destination>(next() % 2)); });
    IfHas<KeyAssignmentColorRequest>(message, [&](auto& m) { m.SetColorTypes(static_cast<IntercomDefinitions::ColorTarget>(next() | 1)); });
    IfHas<MatrixFunctionColorRequest>(message, [&](auto& m) {
        m.SetColorTypes(static_cast<MatrixFunctionColorRequest::ColorType>(next() | 1));
        m.AddDefaultRequestedFunctionTypes();
    });
    IfHas<FastDescriptionRequest>(message, [&](auto& m) {
        m.UseUnicode((next() & 1) != 0);
        m.SetSupportsEnhancedDescriptionsCapability((next() & 1) != 0);
    });
}

} // namespace MessageTest
