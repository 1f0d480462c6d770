#pragma once
// What the About box tells of the machine: the system, its processors,
// memory and the free space of the current directory's file system.

#include <cstdint>
#include <string>

struct SystemFacts {
    std::string name;     // uname: "Linux"
    std::string release;  // uname: "6.1.0-18-amd64"
    std::string machine;  // uname: "x86_64"
    unsigned processors = 1;
    bool threads = true;
};

SystemFacts ReadSystemFacts();

// "<name> <release> (threaded)  - <n> <machine> CPU" (CPUs for more than
// one processor).
std::string DescribeSystem(const SystemFacts& facts);
// "Tot:%luk Avl:%luk" from sysinfo.
std::string DescribeMemory();
// "%lu KB Free" for the current directory; "0 KB Free" when it cannot be
// asked.
std::string DescribeDiskSpace();
