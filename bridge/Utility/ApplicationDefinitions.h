#pragma once

namespace ApplicationDefinitions {

enum SleepState : int {
    Sleep = 0,
    Wake = 1,
};

} // namespace ApplicationDefinitions
