/*
 * Keeps the frame lists, their port rows and the set-up view model in step with frame mappings.
 * HandleFrameConfiguration throws away the present rows and builds new ones.
 * HandleFrameMappingUpdate writes the values a message carries into the existing rows, while
 * HandleFrameConfigurationUpdate resizes, adds or removes frames and renumbers their ports. The
 * mapping and allocation answers choose between rebuild and update, and some then store a test
 * result or clear the validity flag. A rebuild puts the same model object into the application
 * state's list and the set-up view model's, so that both show one frame.
 */
#include "handlers/api/ApiActionHandler.h"

#include "AllEntities.h"
#include "handlers/api/ResourceLookup.h"
#include "handlers/configuration/IntercomDefinitions.h"
#include "handlers/configuration/PortAllocationValidity.h"

#include "messages/FrameMappingMessages.h"
#include "messages/data/FrameMapping.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>

#include <algorithm>
#include <vector>

// Frames: the whole-mapping rebuild, in-place updates, the configuration
// change's resize, port allocation and frame licences.

namespace zorvan_desktopclient {

namespace {

// The row of a frame list that shows the frame of that index, or null.
template <typename List>
auto rowOfFrame(const List* list, int index) -> decltype(list->list().first().data())
{
    // Compares the frame's own index and not its position in the list, so the order of the rows
    // does not matter. Null rows are stepped over, and the first match wins.
    for (const auto& candidate : list->list()) {
        if (candidate && candidate->frameIndex() == index)
            return candidate.data();
    }
    return nullptr;
}

// A frame's address and MAC from a mapping, marked as changed, on each target.
template <typename Frame, typename Target>
void applyFrameAddress(const Frame& frame, std::initializer_list<Target*> targets)
{
    // Address and MAC are independent: one that is not set keeps its text and its changed mark on
    // both targets. If the targets are the same object, the second write just repeats the first.
    if (frame.GetFrameIP().IsSet()) {
        for (Target* target : targets) {
            target->setConnectionString(QString::fromStdString(frame.GetFrameIP().GetValue()));
            target->setConnectionString_changed(true);
        }
    }
    if (frame.GetFrameMAC().IsSet()) {
        for (Target* target : targets) {
            target->setMacAddress(QString::fromStdString(frame.GetFrameMAC().GetValue()));
            target->setMacAddress_changed(true);
        }
    }
}

// Display texts of the port allocation dialog.
QString connectionTypeText(int type)
{
    // The position in the table is the type code, and the test below must follow its length of 14:
    // code 3 gives "2W", 13 gives "MAX", and 14 or -1 gives "UNKNOWN" without reading outside the
    // table.
    static const char* const texts[] = {"<unallocated>", "QUENZA", "Test", "2W", "PELK", "VRX", "MADI",
                                        "AES",           "UNKNOWN", "PGM", "SA", "TIE", "TARN", "MAX"};
    if (type < 0 || type > 13)
        return QStringLiteral("UNKNOWN");
    return QString::fromLatin1(texts[type]);
}

// Channel indexes count from 0 and the texts from 1, so index 0 of a type other than 3 reads "1".
// Type 3 has just two channels, by letter: 0 is "CH A", 1 is "CH B", and 2 already counts as no
// channel. Index -1 means no channel for any type.
QString portChannelText(int connectionType, int index)
{
    if (index == -1)
        return QStringLiteral("<no channel>");
    if (connectionType == 3) {
        if (index == 0)
            return QStringLiteral("CH A");
        if (index == 1)
            return QStringLiteral("CH B");
        return QStringLiteral("<no channel>");
    }
    return QString::number(index + 1);
}

QString warningText(int warning)
{
    // Entry 0 is a placeholder that keeps codes and positions equal. Codes outside 1 to 8, such as
    // 0 for no warning or -1, give an empty text, so a newer code shows nothing rather than
    // reading past the table.
    static const char* const texts[] = {"",
                                        "Port type is unknown (frame not connected).",
                                        "Port is unallocated.",
                                        "Trunk port is unallocated.",
                                        "No channel assigned.",
                                        "Port is unlicensed.",
                                        "Trunk port is unlicensed.",
                                        "Duplicate channel allocation.",
                                        "Too many instances of this port type."};
    if (warning < 1 || warning > 8)
        return QString();
    return QString::fromLatin1(texts[warning]);
}

// Bridge enums are compared and stored as plain numbers in this code; the cast is explicit because
// scoped enums do not convert by themselves.
template <typename E>
int asInt(E value)
{
    return static_cast<int>(value);
}

// The test result as the client's value (255, no test run, is one); a code
// this client does not know counts as a mapping not tested.
FrameMappingChangeResult::Type testResultOf(BrimbleAPI::FrameMappingChangeResult result)
{
    const int code = asInt(result);
    // The code is checked before the cast, so a number without a named value never reaches the
    // view model as an enum.
    if (FrameMappingChangeResult::isValue(code))
        return static_cast<FrameMappingChangeResult::Type>(code);
    qWarning() << "Frame mapping test result" << code << "is unknown to this client";
    return FrameMappingChangeResult::UNKNOWN;
}

// Gives the first set-up view model, or null while the list is empty. The callers test for null,
// since a mapping can be handled before that view model is there.
IntercomFrameSetupViewModel* setupViewModel(ApplicationState* appState)
{
    return appState->intercomFrameSetupVms()->list().isEmpty()
        ? nullptr
        : appState->intercomFrameSetupVms()->list().first().data();
}

// Whether a licence field is set decides the capable flag, and its value is a second matter: a
// port count that is set to 0 means capable with no ports, while an unset one means not capable
// and keeps the last count. A template, because core and redundant frames are different types with
// the same setters.
template <typename Model>
void applyLicensing(Model* frame, const BrimbleMessages::Data::FrameLicensing& licensing)
{
    const auto ports = licensing.GetPortCount();
    frame->setIsPortLicenseCountCapable(ports.IsSet());
    if (ports.IsSet())
        frame->setPortLicenseCount(ports.GetValue());
    const auto pelk = licensing.GetPelk64PortCount();
    frame->setIsPelkPortLicenseCapable(pelk.IsSet());
    if (pelk.IsSet())
        frame->setPelkPortLicenseCount(pelk.GetValue());
    const auto swap = licensing.GetFrameSwap();
    frame->setIsFrameSwapLicenseCapable(swap.IsSet());
    if (swap.IsSet())
        frame->setIsFrameSwapLicenseEnabled(swap.GetValue());
    const auto redundancy = licensing.GetIntelligentRedundancy();
    frame->setIsIntelligentRedundancyLicenseCapable(redundancy.IsSet());
    if (redundancy.IsSet())
        frame->setIsIntelligentRedundancyLicenseEnabled(redundancy.GetValue());
}

} // namespace

IntercomDeviceType::Type ApiActionHandler::GetIntercomDeviceType(BrimbleAPI::FrameType type) const
{
    const int value = asInt(type);
    // These three codes do not settle the device type by themselves, so the type of the active
    // intercom is used. The rest is by range: 3 gives CTRLIIE, 7 gives TARN, and 12 gives UNKNOWN.
    if (value == 0 || value == 10 || value == 11)
        return entityContext_->getByAlias<IntercomDevice>("activeIntercom")->intercomType();
    if (value >= 1 && value <= 4)
        return IntercomDeviceType::CTRLIIE;
    if (value >= 5 && value <= 9)
        return IntercomDeviceType::TARN;
    return IntercomDeviceType::UNKNOWN;
}

void ApiActionHandler::HandleFrameConfiguration(const BrimbleMessages::Data::FrameMapping& mapping) const
{
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    auto* setup = setupViewModel(appState);
    // Number of the next free port, counted from 1 across the frames in message order. Frames of
    // 128 and 64 ports get 1 to 128 and 129 to 192. A frame of 0 ports placed after them would
    // start at 193 and end at 192, an empty range that moves nothing.
    int runningPort = 1;
    // The old port rows and channel lists leave the context before new ones are built; otherwise
    // later searches by type, such as the port index in HandleFrameMappingUpdate, would meet old
    // and new rows under the same numbers.
    entityContext_->detachAllByType<PortAllocationTablePort>();
    entityContext_->detachAllByType<ChannelModel>();
    entityContext_->detachAllByType<ChannelModel2W>();
    entityContext_->detachAllByType<ChannelList>();
    entityContext_->detachAllByType<Channel2WList>();
    if (setup != nullptr) {
        // A block set by the earlier allocation does not carry over to the new rows.
        setup->setIsValidPortAllocation(true);
        setup->setPortAllocationBlockedText(QString());
    }

    // Choices for a two-wire port: "CH A", "CH B" and, for -1, "<no channel>". This one list is
    // shared by the ports built below.
    auto twoWire = entityContext_->build<Channel2WList>();
    for (int index : {0, 1, -1}) {
        auto channel = entityContext_->build<ChannelModel2W>();
        channel->setChannelIndex(index);
        channel->setChannelName(portChannelText(3, index));
        twoWire->channelModel2Ws()->append(channel);
    }
    auto channels = entityContext_->build<ChannelList>();
    // Seventeen entries: 0 to 15 read "1" to "16", and the last turn stands for index -1, "<no
    // channel>". The type 5 passed to portChannelText matters just in not being 3, which would
    // give letters.
    for (int index = 0; index <= 16; ++index) {
        const int channelIndex = index < 16 ? index : -1;
        auto channel = entityContext_->build<ChannelModel>();
        channel->setChannelIndex(channelIndex);
        channel->setChannelName(portChannelText(5, channelIndex));
        channels->channelModels()->append(channel);
    }

    // A mapping that carries no frames keeps the present frame rows instead of emptying the lists.
    if (!mapping.GetFrames().empty()) {
        entityContext_->detachAllByType<IntercomFrameModel>();
        appState->intercomFrameModels()->clear();
        if (setup != nullptr)
            setup->intercomFrameModels()->clear();
        appState->intercomFrameModels()->updateSync();
        for (const auto& frame : mapping.GetFrames()) {
            auto model = entityContext_->build<IntercomFrameModel>();
            // A negative count from the message would run the port ranges backwards.
            const int portCount = std::max(0, frame.GetPortCount().GetValue());
            model->setFrameIndex(frame.GetFrameIndex());
            model->setIntercomType(GetIntercomDeviceType(frame.GetType()));
            model->setConnectionString(QString::fromStdString(frame.GetFrameIP().GetValue()));
            model->setFrameSize(portCount);
            model->setStartingPortIndex(runningPort);
            model->setEndingPortIndex(runningPort + portCount - 1);
            model->setIsCloud(frame.GetIsCloud().GetValue());
            model->setMacAddress(QString::fromStdString(frame.GetFrameMAC().GetValue()));
            runningPort += portCount;
            for (const auto& entry : frame.GetPortAllocationTable()) {
                auto port = entityContext_->build<PortAllocationTablePort>();
                // The port number goes through apiNumber here and in HandleFrameMappingUpdate,
                // where it is the key for finding this row again; both places must convert in the
                // same way.
                const int portIndex = apiNumber(entry.GetPortIndex());
                port->setFrameIndex(frame.GetFrameIndex());
                port->setPortIndex(portIndex);
                // A port that no resource belongs to still gets its row, just without a port
                // detail.
                if (auto resource = resources().withNumber(portIndex))
                    port->setPortDetail(resource);
                // Tests the cloud flag set on the model above, so that assignment must stay ahead
                // of this loop. Cloud ports get a connection type and a reserve mark; channels,
                // allocation index and warnings belong to the other frames.
                if (model->isCloud()) {
                    const int cloud = asInt(entry.GetCloudConnection().GetValue());
                    port->setConnectionType(IntercomDefinitions::GetCloudConnectionTypeString(cloud));
                    CloudConnectionType::Type type = CloudConnectionType::MOBILE_USER;
                    // The text is set for whatever code came, but the enum index just for a code
                    // the client knows; an unknown one leaves the index untouched instead of
                    // storing the starting value of type.
                    if (IntercomDefinitions::CloudConnectionTypeFromBridge(cloud, &type))
                        port->setCloudConnectionIndex(type);
                    port->setIsReserve(entry.GetReserve().GetValue());
                } else {
                    const int connection = asInt(entry.GetConnection().GetValue());
                    const int allocation = entry.GetAllocationIndex().GetValue();
                    const int warning = asInt(entry.GetWarning().GetValue());
                    // Both 0 and -1 count as no warning here. Code 7, for example, marks the port
                    // and its frame and gives the duplicate channel text.
                    const bool warned = warning != 0 && warning != -1;
                    port->setConnectionType(connectionTypeText(connection));
                    port->setConnectionIndex(connection);
                    port->setChannel(portChannelText(connection, allocation));
                    port->setAllocationIndex(allocation);
                    port->setChannel2WList(twoWire);
                    port->setChannelList(channels);
                    // Set to true and never back within the loop, so one warned port is enough and
                    // a later port without a warning cannot hide it.
                    if (warned)
                        model->setHasWarning(true);
                    port->setHasWarning(warned);
                    port->setWarningText(warningText(warning));
                }
                model->portAllocationTablePorts()->append(port);
            }
            if (model->isCloud()) {
                for (auto offered : frame.GetAvailableCloudConnectionTypes()) {
                    // An option the client has no value for could not be chosen.
                    CloudConnectionType::Type type = CloudConnectionType::MOBILE_USER;
                    if (!IntercomDefinitions::CloudConnectionTypeFromBridge(asInt(offered), &type)) {
                        qWarning() << "Frame" << frame.GetFrameIndex() << "offers cloud connection type" << asInt(offered)
                                   << "that this client does not know; not offered";
                        continue;
                    }
                    auto option = entityContext_->build<ConnectionTypeOption>();
                    option->setConnectionType(IntercomDefinitions::GetCloudConnectionTypeString(asInt(offered)));
                    option->setCloudConnectionTypeEnum(type);
                    model->connectionTypeOptions()->append(option);
                }
            } else {
                // Other frames take over the offered types as they come, without a check: one
                // outside the text table is listed as "UNKNOWN" with its number kept.
                for (auto type : frame.GetAvailableConnectionTypes()) {
                    auto option = entityContext_->build<ConnectionTypeOption>();
                    option->setConnectionType(connectionTypeText(asInt(type)));
                    option->setConnectionTypeEnum(asInt(type));
                    model->connectionTypeOptions()->append(option);
                }
            }
            appState->intercomFrameModels()->append(model);
            if (setup != nullptr)
                setup->intercomFrameModels()->append(model);
        }
        appState->intercomFrameModels()->updateSync();
        if (setup != nullptr)
            setup->intercomFrameModels()->updateSync();
    }

    // Redundant frames are replaced on their own condition, independent of the core frames, and
    // their warnings are dropped with them so that none is left pointing at a frame that is gone.
    if (!mapping.GetRedundancyFrames().empty()) {
        appState->redundantFrameModels()->clear();
        if (setup != nullptr) {
            setup->redundantFrameModels()->clear();
        }
        entityContext_->detachAllByType<RedundantFrameModel>();
        if (setup != nullptr)
            setup->redundantFrameWarnings()->clear();
        entityContext_->detachAllByType<RedundantFrameWarning>();
        for (const auto& frame : mapping.GetRedundancyFrames()) {
            auto model = entityContext_->build<RedundantFrameModel>();
            model->setFrameIndex(frame.GetFrameIndex());
            model->setConnectionString(QString::fromStdString(frame.GetFrameIP().GetValue()));
            model->setMacAddress(QString::fromStdString(frame.GetFrameMAC().GetValue()));
            model->setGuardInt(frame.GetGuardBitmap().GetValue());
            for (const auto& entry : frame.GetFrameMappingWarnings()) {
                auto warning = entityContext_->build<RedundantFrameWarning>();
                // The core frame is written when the warning names one; otherwise the new warning
                // keeps its initial index.
                if (entry.GetFrameIndex().IsSet())
                    warning->setCoreFrameIndex(entry.GetFrameIndex().GetValue());
                warning->setRedundantFrameIndex(frame.GetFrameIndex());
                const int code = asInt(entry.GetWarningCode());
                warning->setRedundantWarning(code);
                // Codes 1 and 3 concern the guard and 2 the frame itself; other codes are listed
                // without raising either flag. The flags add up over the entries, so codes 1 and 2
                // together raise both.
                if (code == 1 || code == 3)
                    model->setGuardError(true);
                else if (code == 2)
                    model->setFrameError(true);
                if (setup != nullptr)
                    setup->redundantFrameWarnings()->append(warning);
            }
            appState->redundantFrameModels()->append(model);
            if (setup != nullptr)
                setup->redundantFrameModels()->append(model);
        }
        appState->redundantFrameModels()->updateSync();
        if (setup != nullptr)
            setup->redundantFrameModels()->updateSync();
    }

    // Counted after the rebuild, so it covers the new rows. A mapping that names the last frame
    // selects it and marks the view as cloud; with three rows, index 2 does so, while index 1
    // selects the first frame.
    const int rows = appState->intercomFrameModels()->count();
    const int frameIndex = mapping.GetFrameIndex().IsSet() ? mapping.GetFrameIndex().GetValue() : 0;
    if (!appState->intercomFrameVms()->list().isEmpty()) {
        auto* frameVm = appState->intercomFrameVms()->list().first().data();
        if (frameIndex == rows - 1) {
            frameVm->setIsCloud(true);
            frameVm->setSelectedFrameIndex(rows - 1);
        } else {
            frameVm->setIsCloud(false);
            frameVm->setSelectedFrameIndex(0);
        }
    }

    // The rows are already rebuilt at this point; without the view model just the redundancy and
    // NAT settings are left out.
    if (setup == nullptr) {
        qWarning() << "Frame set-up view model missing: redundancy settings not applied";
        return;
    }
    if (mapping.GetRedundancyFailover().IsSet())
        setup->setFailOverMode(asInt(mapping.GetRedundancyFailover().GetValue()));
    // Redundancy missing from the mapping switches the mode to OFF and disables the setting,
    // whereas a missing failover mode above leaves the old one standing.
    if (mapping.GetRedundancy().IsSet()) {
        setup->setRedundancyMode(asInt(mapping.GetRedundancy().GetValue()));
        setup->setRedundancyModeEnabled(true);
    } else {
        setup->setRedundancyMode(IntercomRedundancy::OFF);
        setup->setRedundancyModeEnabled(false);
    }
    // When the NAT value is missing the setting is disabled, but its last value is kept.
    if (mapping.GetIsBehindNat().IsSet()) {
        setup->setIsBehindNat(mapping.GetIsBehindNat().GetValue());
        setup->setIsBehindNatEnabled(true);
    } else {
        setup->setIsBehindNatEnabled(false);
    }
    // Cleared as the last step of a rebuild, which is why the mapping response below does not
    // clear it again.
    setup->setIsValidConfiguration(false);
}

void ApiActionHandler::HandleFrameMappingUpdate(const BrimbleMessages::Data::FrameMapping& mapping) const
{
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    auto* setup = setupViewModel(appState);
    // Unlike the rebuild, an update stops before it changes anything when the view model is
    // missing, since the list rows it needs belong to that view model.
    if (setup == nullptr) {
        qWarning() << "Frame set-up view model missing: frame mapping update dropped";
        return;
    }
    // Values that are not set stay as they are, and each one written also gets its changed mark.
    // This differs from the rebuild, where missing redundancy means OFF.
    if (mapping.GetRedundancy().IsSet()) {
        setup->setRedundancyMode(asInt(mapping.GetRedundancy().GetValue()));
        setup->setRedundancyMode_changed(true);
    }
    if (mapping.GetRedundancyFailover().IsSet()) {
        setup->setFailOverMode(asInt(mapping.GetRedundancyFailover().GetValue()));
        setup->setFailOverMode_changed(true);
    }
    if (mapping.GetIsBehindNat().IsSet()) {
        setup->setIsBehindNat(mapping.GetIsBehindNat().GetValue());
        setup->setIsBehindNat_changed(true);
    }

    if (!mapping.GetFrames().empty()) {
        // The allocation rows by port number: one walk for the whole answer.
        const auto rowsByPort =
            entityContext_->indexBy<PortAllocationTablePort>([](PortAllocationTablePort* p) { return p->portIndex(); });
        for (const auto& frame : mapping.GetFrames()) {
            const int index = frame.GetFrameIndex();
            // The frame must be known to the context and shown in the view model's list; if either
            // is missing it is skipped whole, port warnings included, and the loop goes on with
            // the next frame.
            auto* entity = entityContext_->find<IntercomFrameModel>(
                [index](IntercomFrameModel* f) { return f->frameIndex() == index; });
            if (entity == nullptr) {
                qWarning() << "HandleFrameMappingUpdate: Frame not found at index" << index;
                continue;
            }
            IntercomFrameModel* row = rowOfFrame(setup->intercomFrameModels(), index);
            if (row == nullptr) {
                qWarning() << "HandleFrameMappingUpdate: Intercom frame map does not contain a frame at index" << index;
                continue;
            }
            applyFrameAddress(frame, {entity, row});
            for (const auto& entry : frame.GetPortAllocationTable()) {
                auto* port = rowsByPort.value(apiNumber(entry.GetPortIndex()), nullptr);
                // An entry without a warning field leaves the row's earlier warning in place; to
                // remove one, the message has to carry the code 0, which gives an empty text and a
                // false flag.
                if (port == nullptr || !entry.GetWarning().IsSet())
                    continue;
                const int warning = asInt(entry.GetWarning().GetValue());
                port->setWarningText(warningText(warning));
                port->setHasWarning(warning != 0);
                port->setHasBlockingWarning(IsBlockingAllocationWarning(warning));
            }
        }
        // The frame flags are worked out again from the port rows after the last port is written.
        // Every frame is covered, not just those in the message, and a frame whose last warned
        // port was cleared goes back to false, which setting the flag inside the port loop could
        // not do.
        const auto ports = entityContext_->findAll<PortAllocationTablePort>([](PortAllocationTablePort*) { return true; });
        const auto frames = entityContext_->findAll<IntercomFrameModel>([](IntercomFrameModel*) { return true; });
        for (auto* frame : frames) {
            bool warned = false;
            for (auto* port : ports)
                warned = warned || (port->frameIndex() == frame->frameIndex() && port->hasWarning());
            frame->setHasWarning(warned);
        }
        // Runs after the ports have their new blocking marks; called earlier it would judge the
        // allocation by the old ones.
        UpdatePortAllocationValidity(*entityContext_);
    }

    for (const auto& frame : mapping.GetRedundancyFrames()) {
        const int index = frame.GetFrameIndex();
        auto* entity = entityContext_->find<RedundantFrameModel>(
            [index](RedundantFrameModel* f) { return f->frameIndex() == index; });
        if (entity == nullptr) {
            qDebug() << "Redundant frame not found";
            continue;
        }
        RedundantFrameModel* row = rowOfFrame(setup->redundantFrameModels(), index);
        if (row == nullptr) {
            qDebug() << "Redundant frame not found in View Model";
            continue;
        }
        applyFrameAddress(frame, {entity, row});
        if (frame.GetGuardBitmap().IsSet()) {
            entity->setGuardInt(frame.GetGuardBitmap().GetValue());
            entity->setGuard_changed(true);
            const auto& rows = setup->redundantFrameModels()->list();
            if (index >= 0 && index < rows.size() && rows[index]) {
                rows[index]->setGuardInt(frame.GetGuardBitmap().GetValue());
                rows[index]->setGuard_changed(true);
            }
        }
        // Removes the warnings of this redundant frame from the view model's list and from the
        // context. The matches are gathered first and removed afterwards, so the search does not
        // run over a collection that is changing.
        auto removeWarnings = [&]() {
            const int redundantIndex = entity->frameIndex();
            const auto old = entityContext_->findAll<RedundantFrameWarning>(
                [redundantIndex](RedundantFrameWarning* w) { return w->redundantFrameIndex() == redundantIndex; });
            for (auto* warning : old) {
                // Copied before the removal, so that the detach does not have to ask the warning
                // object for its id after the list has let it go.
                const QUuid id = warning->id();
                setup->redundantFrameWarnings()->remove(id);
                entityContext_->detach(id);
            }
        };
        if (frame.GetFrameMappingWarnings().empty()) {
            if (entity->guardError() || entity->frameError()) {
                removeWarnings();
                setup->redundantFrameWarnings()->updateSync();
            }
            entity->setGuardError(false);
            entity->setFrameError(false);
        } else {
            // Flags and old warnings are reset before the new entries are read, so the message
            // replaces the earlier state instead of adding to it: a frame that had codes 1 and 2
            // and now gets just 3 ends with the guard error alone.
            entity->setGuardError(false);
            entity->setFrameError(false);
            removeWarnings();
            for (const auto& entry : frame.GetFrameMappingWarnings()) {
                auto warning = entityContext_->build<RedundantFrameWarning>();
                const int code = asInt(entry.GetWarningCode());
                if (code == 1 || code == 3)
                    entity->setGuardError(true);
                else if (code == 2)
                    entity->setFrameError(true);
                warning->setRedundantFrameIndex(entity->frameIndex());
                warning->setRedundantWarning(code);
                // Here a warning that names no core frame gets index 0.
                warning->setCoreFrameIndex(entry.GetFrameIndex().IsSet() ? entry.GetFrameIndex().GetValue() : 0);
                setup->redundantFrameWarnings()->append(warning);
            }
        }
    }
}

// Brings the frame list to a changed configuration in three passes: resize or add, then remove,
// then renumber. The order matters, because the removals use positions from the first pass and the
// port ranges need the final list.
void ApiActionHandler::HandleFrameConfigurationUpdate(const BrimbleMessages::Data::FrameMapping& mapping) const
{
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    const auto* active = entityContext_->getByAlias<IntercomDevice>("activeIntercom");
    auto* frames = appState->intercomFrameModels();
    int runningPort = 1;
    std::vector<int> removals;
    if (mapping.GetFrames().empty())
        return;
    for (const auto& frame : mapping.GetFrames()) {
        const int index = frame.GetFrameIndex();
        // The message's index is taken as a position in the list. One outside the present rows
        // gives null, which leads to a new frame below.
        IntercomFrameModel* row = (index >= 0 && index < frames->count()) ? frames->list().at(index).data() : nullptr;
        const auto portCount = frame.GetPortCount();
        if (row != nullptr) {
            if (portCount.IsSet()) {
                // A positive count that differs resizes the frame, 0 marks it for removal, and an
                // equal or negative count changes nothing. The removal is put off because taking a
                // row out now would shift the positions of the frames still to come.
                if (portCount.GetValue() > 0 && portCount.GetValue() != row->frameSize())
                    row->setFrameSize(portCount.GetValue());
                else if (portCount.GetValue() == 0)
                    removals.push_back(index);
            }
            continue;
        }
        auto model = entityContext_->build<IntercomFrameModel>();
        model->setFrameIndex(index);
        // A new frame has no address yet, so it starts with this placeholder text.
        model->setConnectionString(QStringLiteral("0.0.0.0"));
        // A negative count is raised to 0 here, so the port range calculated below cannot run
        // backwards.
        if (portCount.IsSet())
            model->setFrameSize(std::max(0, portCount.GetValue()));
        if (frame.GetIsCloud().IsSet() && frame.GetIsCloud().GetValue()) {
            model->setIsCloud(true);
            model->setIntercomType(IntercomDeviceType::PLOVA);
        } else {
            model->setIsCloud(false);
            model->setIntercomType(IntercomDeviceType::HALVO);
        }
        frames->append(model);
        frames->updateSync();
    }
    // Goes from the back so that the remaining positions stay right: for 1 and 2, removing 2 first
    // leaves row 1 in its place, while removing 1 first would turn the old row 3 into row 2. This
    // relies on the message listing its frames in rising index order.
    for (auto it = removals.rbegin(); it != removals.rend(); ++it) {
        frames->remove(*it);
        frames->updateSync();
    }
    // Taken after the removals, since the test for the last frame below compares with the final
    // number of rows.
    const int rows = frames->list().size();
    const int activeType = asInt(active->intercomType());
    for (const auto& row : frames->list()) {
        if (!row)
            continue;
        // For these two device types the frame with the highest index is the cloud frame: with
        // three rows, index 2 becomes cloud and 0 and 1 do not. It is set again on each change, so
        // a former last frame loses the mark once another is added behind it.
        if (activeType == 14 || activeType == 15) {
            if (rows == row->frameIndex() + 1) {
                row->setIsCloud(true);
                row->setIntercomType(IntercomDeviceType::PLOVA);
            } else {
                row->setIsCloud(false);
                row->setIntercomType(IntercomDeviceType::HALVO);
            }
        }
        // The ranges are recalculated for the whole list, because one resize moves the frames
        // behind it: if the first frame shrinks from 128 to 64 ports, the second starts at 65
        // instead of 129.
        row->setStartingPortIndex(runningPort);
        row->setEndingPortIndex(runningPort + row->frameSize() - 1);
        runningPort = row->endingPortIndex() + 1;
    }
}

void ApiActionHandler::process(const BrimbleApiClient::FrameMappingResponseAction& action) const
{
    if (!action.message)
        return;
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    const auto mapping = action.message->GetFrameMapping();
    // The full mapping replaces the rows. The test result is stored afterwards, if there is a
    // set-up view model to hold it.
    HandleFrameConfiguration(mapping);
    if (auto* setup = setupViewModel(appState))
        setup->setTestResult(testResultOf(action.message->GetResult()));
}

void ApiActionHandler::process(const BrimbleApiClient::FrameMappingChangeResponseAction& action) const
{
    if (!action.message)
        return;
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    const auto mapping = action.message->GetFrameMapping();
    // The answer to a change is merged into the existing rows, so values it does not carry,
    // changed marks among them, survive; a rebuild would lose them.
    HandleFrameMappingUpdate(mapping);
    if (auto* setup = setupViewModel(appState)) {
        setup->setIsValidConfiguration(false);
        setup->setTestResult(testResultOf(action.message->GetResult()));
    }
}

void ApiActionHandler::process(const BrimbleApiClient::FrameMappingUpdateAction& action) const
{
    if (!action.message)
        return;
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    const auto mapping = action.message->GetFrameMapping();
    // Handled like a change response except that the stored test result is not touched.
    HandleFrameMappingUpdate(mapping);
    if (auto* setup = setupViewModel(appState))
        setup->setIsValidConfiguration(false);
}

void ApiActionHandler::process(const BrimbleApiClient::PortAllocationTableResponseAction& action) const
{
    if (!action.message)
        return;
    const auto mapping = action.message->GetFrameMapping();
    // The allocation table comes as a complete mapping, so the port rows are built anew.
    HandleFrameConfiguration(mapping);
}

void ApiActionHandler::process(const BrimbleApiClient::PortAllocationChangeResponseAction& action) const
{
    if (!action.message)
        return;
    const auto mapping = action.message->GetFrameMapping();
    // Updates the warnings in place. The validity of the allocation is judged inside the handler
    // when the mapping has frames, and the set-up's configuration flag is left alone.
    HandleFrameMappingUpdate(mapping);
}

void ApiActionHandler::process(const BrimbleApiClient::FrameLicenseResponseAction& action) const
{
    if (!action.message)
        return;
    const auto mapping = action.message->GetFrameMapping();
    auto* licenseVm = entityContext_->getByAlias<FrameLicenseViewModel>("frameLicenseVm");
    // The licence view model may be missing; the frames below still receive their licences then.
    if (licenseVm != nullptr) {
        if (mapping.GetRedundancy().IsSet()) {
            licenseVm->setRedundancyMode(asInt(mapping.GetRedundancy().GetValue()));
            licenseVm->setRedundancyModeEnabled(true);
        } else {
            licenseVm->setRedundancyModeEnabled(false);
            licenseVm->setRedundancyMode(IntercomRedundancy::OFF);
        }
    }
    for (const auto& frame : mapping.GetFrames()) {
        const int index = frame.GetFrameIndex();
        auto* entity = entityContext_->find<IntercomFrameModel>(
            [index](IntercomFrameModel* f) { return f->frameIndex() == index; });
        // An unknown core frame is reported and skipped, since this answer is not what creates
        // core frames; an unknown redundant frame is created further down.
        if (entity == nullptr) {
            qWarning() << "Frame at index" << index << "was not found!";
            continue;
        }
        applyLicensing(entity, frame.GetFrameLicensing().GetValue());
    }
    for (const auto& frame : mapping.GetRedundancyFrames()) {
        const int index = frame.GetFrameIndex();
        RedundantFrameModel* entity = entityContext_->find<RedundantFrameModel>(
            [index](RedundantFrameModel* f) { return f->frameIndex() == index; });
        // A redundant frame met for the first time is built from the address, MAC and guard bitmap
        // in this message and put in both lists, so that the view model shows the same object that
        // gets the licences.
        if (entity == nullptr) {
            auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
            auto created = entityContext_->build<RedundantFrameModel>();
            created->setFrameIndex(index);
            created->setConnectionString(QString::fromStdString(frame.GetFrameIP().GetValue()));
            created->setMacAddress(QString::fromStdString(frame.GetFrameMAC().GetValue()));
            created->setGuardInt(frame.GetGuardBitmap().GetValue());
            appState->redundantFrameModels()->append(created);
            if (auto* setup = setupViewModel(appState))
                setup->redundantFrameModels()->append(created);
            // From here a created frame is treated like a found one, and one call applies the
            // licences to either.
            entity = created.data();
        }
        applyLicensing(entity, frame.GetFrameLicensing().GetValue());
    }
}

} // namespace zorvan_desktopclient
