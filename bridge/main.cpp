#include "BridgeService.h"

int main(int argc, char** argv)
{
    OrvelBridge::BlockTerminationSignals();
    OrvelBridge::BridgeService service;
    return service.run(argc, argv);
}
