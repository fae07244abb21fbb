/*
 * Wires four configuration action handlers to the base fixture's entity context, dispatcher and
 * API, so an action dispatched in a test runs the real handler code. The handlers are built first
 * and registered afterwards, and they share one set of entities, which tests look up by alias to
 * arrange state and read results. Live frames are added to the list held by the application state
 * entity.
 */
#pragma once

#include "../HandlerFixture.h"

#include "handlers/configuration/FileIOActionHandler.h"
#include "handlers/configuration/IntercomConfigurationActionHandler.h"
#include "handlers/configuration/IntercomFrameSetupActionHandler.h"
#include "handlers/configuration/PortAllocationActionHandler.h"

#include <memory>

// The response handler's fixture with this area's handlers registered after
// it, as the client registers them.
class ConfigurationFixture : public HandlerFixture {
protected:
    ConfigurationFixture()
    {
        // This struct is a local that carries pointers to members of the base fixture. Those
        // members exist before this body runs and outlive the handlers declared below.
        zorvan_desktopclient::ActionHandlerContext handlerContext;
        handlerContext.entityContext = &context;
        handlerContext.actionDispatcher = &dispatcher;
        handlerContext.apiClient = &api;
        configuration = std::make_unique<zorvan_desktopclient::IntercomConfigurationActionHandler>(handlerContext);
        frameSetup = std::make_unique<zorvan_desktopclient::IntercomFrameSetupActionHandler>(handlerContext);
        portAllocation = std::make_unique<zorvan_desktopclient::PortAllocationActionHandler>(handlerContext);
        fileIO = std::make_unique<zorvan_desktopclient::FileIOActionHandler>(handlerContext);
        // The dispatcher is handed raw pointers; the unique_ptr members keep ownership.
        dispatcher.registerHandler(configuration.get());
        dispatcher.registerHandler(frameSetup.get());
        dispatcher.registerHandler(portAllocation.get());
        dispatcher.registerHandler(fileIO.get());
    }

    zorvan_desktopclient::ApplicationState* appState() const
    {
        return alias<zorvan_desktopclient::ApplicationState>("appState");
    }

    // A frame of the live list (and of the frame set-up list).
    zorvan_desktopclient::IntercomFrameModel* addLiveFrame(int index, int start, int size, bool cloud = false)
    {
        auto frame = context.build<zorvan_desktopclient::IntercomFrameModel>();
        frame->setFrameIndex(index);
        frame->setStartingPortIndex(start);
        frame->setFrameSize(size);
        // The ending port is inclusive: a start of 33 and a size of 16 give 48.
        frame->setEndingPortIndex(start + size - 1);
        frame->setIsCloud(cloud);
        frame->setIntercomType(cloud ? zorvan_desktopclient::IntercomDeviceType::PLOVA
                                     : zorvan_desktopclient::IntercomDeviceType::HALVO);
        appState()->intercomFrameModels()->append(frame);
        appState()->intercomFrameModels()->updateSync();
        return frame.data();
    }

    std::unique_ptr<zorvan_desktopclient::IntercomConfigurationActionHandler> configuration;
    std::unique_ptr<zorvan_desktopclient::IntercomFrameSetupActionHandler> frameSetup;
    std::unique_ptr<zorvan_desktopclient::PortAllocationActionHandler> portAllocation;
    std::unique_ptr<zorvan_desktopclient::FileIOActionHandler> fileIO;
};
