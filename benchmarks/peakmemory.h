#pragma once

// The program's resident memory as the kernel tells it, for the benchmarks
// that report a peak (`peak_MB`).

#include <fstream>
#include <string>

namespace PeakMemory {

// A field of /proc/self/status ("VmHWM", "VmRSS") in megabytes, 0 if absent.
inline double statusMegabytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0; // kB
    return 0;
}

// Starts VmHWM afresh from the present resident size.
inline void resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

} // namespace PeakMemory
