#pragma once

#include <cstdio>
#include <ctime>
#include <unistd.h>

// What the benchmarks read of their own process, with the standard library
// only: the start-up driver links no more than Qt Core.

// The monotonic clock, in nanoseconds.
inline long long MonotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The resident set in kB, from /proc; -1 where there is none.
inline long ResidentKb()
{
    long nSize = 0;
    long nResidentPages = -1;
    if (std::FILE* pFile = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(pFile, "%ld %ld", &nSize, &nResidentPages) != 2)
            nResidentPages = -1;
        std::fclose(pFile);
    }
    return nResidentPages < 0 ? -1 : nResidentPages * (sysconf(_SC_PAGESIZE) / 1024);
}
