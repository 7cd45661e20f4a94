#pragma once
#include <unistd.h>

#include <string>

// The folder of the running program: the benchmarks read the generated data beside it.
inline std::string ExecutableFolder() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    const std::string s(path, static_cast<std::size_t>(n));
    return s.substr(0, s.find_last_of('/'));
}
