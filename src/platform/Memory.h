#pragma once

// Hands the memory the program has freed but still holds back to the system. For a large build
// that takes a while, and the end of the process would do it while the author waits: the build
// calls this on a thread of its own while its outputs go to the disk.
void ReturnFreedMemory();
