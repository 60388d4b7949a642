#pragma once

#include <QString>

#include <cstdio>
#include <ctime>

/** CPU time of the process (all threads), for measurements that the benchmark runner sets side by side. */
inline double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/** A result line the runner (bench/alle.py) reads: "= schluessel wert". */
inline void Ergebnis(const char* schluessel, double wert)
{
    std::printf("= %s %.3f\n", schluessel, wert);
}
