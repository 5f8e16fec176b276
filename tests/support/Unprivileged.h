#pragma once

// Root writes into any folder, so a test of a refused write proves nothing as root. Called first
// in such a test: as root it runs the same test again in a child process as the user "nobody"
// (temporary folders then come from the system's temporary folder, which nobody may write) and
// makes that run's result this test's; it returns true and the caller returns at once. As anyone
// else it returns false and the test goes on. Where folders have no permission bits (Windows)
// the test is skipped and it returns true as well. (TestSystemPosix.cpp, TestSystemWin32.cpp)
bool RanAsUnprivilegedUser();
