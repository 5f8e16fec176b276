#pragma once

// Hands the memory the program has freed but still holds back to the system. The system takes
// it back at the end of the process anyway, and that takes a while for a large build: a program
// that is about to end calls this on a thread of its own while it waits for the disk.
void ReturnFreedMemory();
