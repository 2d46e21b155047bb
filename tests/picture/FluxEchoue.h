#pragma once

// The flush to the disk failing: fsync, as the program calls it, is this
// test's own, which hands over to the system's own unless told to fail.

// The next fsync of this process fails with EIO and flushes nothing; the
// ones after it are the system's again.
void FsyncEchoueUneFois();

// How many times fsync was called since the process started.
int FsyncAppels();
