// How fast a large fetched listing becomes the two remote lists.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/program_options.h"
#include "listing/parse_listing.h"
#include "listing/remote_directory.h"
#include "platform/gui/memory/memory_list_box.h"
#include "session/session.h"

namespace {

// Times ParseListing on generated UNIX, VMS and MLSD listings of equal length, and filling the
// list boxes alone for comparison. main writes the listings to temporary files before the
// benchmarks run and passes their paths through globals, since a registered function receives only
// the benchmark state. The parse benchmarks share one routine that sets up the session and checks
// the final counts.
constexpr int kLines = 100000;

const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// One directory in ten, the rest files of assorted sizes and dates.
void WriteUnixLine(std::FILE* f, int i) {
    if (i % 10 == 0)
        std::fprintf(f, "drwxr-xr-x   2 user     group        4096 %s %2d  1995 dir%06d/\n", kMonths[i % 12],
                     1 + i % 28, i);
    else
        std::fprintf(f, "-rw-r--r--   1 user     group    %9d %s %2d %02d:%02d file%06d.txt\n",
                     (i * 7919) % 100000000, kMonths[i % 12], 1 + i % 28, i % 24, i % 60, i);
}

// Versions cycle from 1 to 9, padded to three places so that the columns after them stay aligned.
void WriteVmsLine(std::FILE* f, int i) {
    if (i % 10 == 0)
        std::fprintf(
            f, "DIR%06d.DIR;1            1/4        %2d-MAR-1995 12:30:45  [GROUP,USER]  (RWE,RWE,RE,E)\n", i,
            1 + i % 28);
    else
        std::fprintf(
            f, "FILE%06d.TXT;%-3d      %4d/%-4d     %2d-MAR-1995 12:30:45  [GROUP,USER]  (RWED,RWED,RE,)\n",
            i, 1 + i % 9, i % 1000, i % 1000 + 2, 1 + i % 28);
}

// The same folder as the UNIX one, as an MLSD gives it.
void WriteMlsdLine(std::FILE* f, int i) {
    // These lines end in CR LF, while the other two generators write a bare LF.
    if (i % 10 == 0)
        std::fprintf(f, "type=dir;modify=1995%02d%02d123045;perm=flcdmpe; dir%06d\r\n", 1 + i % 12, 1 + i % 28, i);
    else
        std::fprintf(f, "type=file;size=%d;modify=2024%02d%02d%02d%02d00;perm=adfrw; file%06d.txt\r\n",
                     (i * 7919) % 100000000, 1 + i % 12, 1 + i % 28, i % 24, i % 60, i);
}

// Returns the path of a new file holding kLines lines; the caller has to remove it.
std::string MakeListing(void (*write_line)(std::FILE*, int)) {
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/tw-listing-bench-XXXXXX";
    // mkstemp overwrites the XXXXXX inside path itself, so path then names the file created.
    int fd = mkstemp(path.data());
    std::FILE* f = fdopen(fd, "w");
    for (int i = 0; i < kLines; ++i) write_line(f, i);
    // Flushes the lines and also closes fd, which the stream has owned since fdopen.
    std::fclose(f);
    return path;
}

void ParseListingFile(benchmark::State& state, const std::string& path, int host_type, bool machine = false) {
    Session session;
    session.profile.host_type = host_type;
    session.listing_machine = machine;
    g_options.longdir = state.range(0) != 0;
    g_options.vlink = 1;
    SetRemoteDirectory(session, "DISK$USER:[SMITH]");
    gui::memory::MemoryListBox dirs(true);
    gui::memory::MemoryListBox files(false);
    RemoteLists lists{&dirs, &files, 8};
    RemoteListing listing;
    for (auto _ : state) ParseListing(session, path.c_str(), lists, listing);
    // Checked once after all passes, so each parse must replace what the previous one left. The
    // directory list is expected to hold one entry beyond those generated: 10001 against 90000
    // files.
    if (dirs.GetCount() != 1 + kLines / 10 || files.GetCount() != kLines - kLines / 10)
        state.SkipWithError("the listing did not fill the lists as generated");
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kLines, benchmark::Counter::kIsRate);
}

std::string g_unix_listing;
std::string g_vms_listing;
std::string g_mlsd_listing;

void BM_ParseUnixListing(benchmark::State& state) { ParseListingFile(state, g_unix_listing, 6010); }
void BM_ParseVmsListing(benchmark::State& state) { ParseListingFile(state, g_vms_listing, 6011); }
void BM_ParseMlsdListing(benchmark::State& state) { ParseListingFile(state, g_mlsd_listing, 6010, true); }

// The lists alone, without reading or parsing: the share of the list boxes.
void BM_FillListsOnly(benchmark::State& state) {
    gui::memory::MemoryListBox dirs(true);
    gui::memory::MemoryListBox files(false);
    char name[32];
    for (auto _ : state) {
        dirs.ResetContent();
        files.ResetContent();
        dirs.BeginBatch();
        files.BeginBatch();
        for (int i = 0; i < kLines; ++i) {
            // 7919 shares no factor with 100000, so the numbers visit 0 to 99999 once each, out of
            // order: i = 1 gives 7919 and i = 13 gives 2947. Names therefore arrive unsorted but
            // without duplicates.
            int n = std::snprintf(name, sizeof name, i % 10 == 0 ? "dir%06d" : "file%06d.txt",
                                  (i * 7919) % kLines);
            (i % 10 == 0 ? dirs : files).AddString(std::string_view(name, static_cast<size_t>(n)));
        }
        files.EndBatch();
        dirs.EndBatch();
    }
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kLines, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_ParseUnixListing)->ArgName("longdir")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseVmsListing)->ArgName("longdir")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseMlsdListing)->ArgName("longdir")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillListsOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken its own flags out of argv; stopping here on leftovers comes
    // before any temporary file exists.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    g_unix_listing = MakeListing(WriteUnixLine);
    g_vms_listing = MakeListing(WriteVmsLine);
    g_mlsd_listing = MakeListing(WriteMlsdLine);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(g_unix_listing.c_str());
    std::remove(g_vms_listing.c_str());
    std::remove(g_mlsd_listing.c_str());
    return 0;
}
