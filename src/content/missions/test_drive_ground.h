// Test drives: the surviving manager with its two notices, and "testcar", the proving ground where the car is tried.
#pragma once

namespace Tovra {

// In every scene a player plays in; the copy of a later scene removes itself.
void AddTestDriveManager();
void BuildTestDriveScene();

}  // namespace Tovra
