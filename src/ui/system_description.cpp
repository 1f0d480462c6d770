/*
 * Collects facts about the machine and formats them as short texts. Each query has a fallback, so
 * a failed system call still gives a printable line.
 */
#include "ui/system_description.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>

SystemFacts ReadSystemFacts() {
    SystemFacts facts;
    utsname u{};
    if (uname(&u) == 0) {
        facts.name = u.sysname;
        facts.release = u.release;
        facts.machine = u.machine;
    }
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure; one processor is assumed then.
    facts.processors = n > 0 ? static_cast<unsigned>(n) : 1;
    return facts;
}

std::string DescribeSystem(const SystemFacts& facts) {
    std::string text = facts.name + " " + facts.release + " ";
    if (facts.threads) text += "(threaded) ";
    char count[32];
    std::snprintf(count, sizeof count, " - %u ", facts.processors);
    text += count;
    // Four processors on x86_64 end the line with " - 4 x86_64 CPUs"; a failed uname leaves
    // machine empty and gives "unknown".
    text += facts.machine.empty() ? "unknown" : facts.machine;
    text += facts.processors == 1 ? " CPU" : " CPUs";
    return text;
}

std::string DescribeMemory() {
    struct sysinfo info {};
    unsigned long total = 0, available = 0;
    if (sysinfo(&info) == 0) {
        // sysinfo counts in units of mem_unit bytes. The product is formed in 64 bits before
        // dividing: 2097152 units of 4096 bytes give 8388608k.
        total = static_cast<unsigned long>(uint64_t{info.totalram} * info.mem_unit / 1024);
        available = static_cast<unsigned long>(uint64_t{info.freeram} * info.mem_unit / 1024);
    }
    char text[64];
    std::snprintf(text, sizeof text, "Tot:%luk Avl:%luk", total, available);
    return text;
}

std::string DescribeDiskSpace() {
    struct statvfs fs {};
    unsigned long free_kb = 0;
    // f_bavail is what unprivileged users may still use, counted in blocks of f_frsize.
    // Multiplying first matters for blocks under 1024 bytes, where f_frsize / 1024 would be 0.
    if (statvfs(".", &fs) == 0)
        free_kb = static_cast<unsigned long>(uint64_t{fs.f_bavail} * fs.f_frsize / 1024);
    char text[64];
    std::snprintf(text, sizeof text, "%lu KB Free", free_kb);
    return text;
}
