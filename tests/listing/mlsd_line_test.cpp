/*
 * Checks how one line of an MLSD reply is split into its facts and the name behind them. Read
 * turns a parse result into one short text, so that a table can hold each line beside its expected
 * reading, and a parameterized test walks through that table. A separate test looks at perm and
 * UNIX.mode, which Read leaves out of its text.
 */
#include <gtest/gtest.h>

#include <string>

#include "listing/mlsd_line.h"

namespace {

// What a line gave, as one text: name in brackets, kind, size, time.
std::string Read(const char* text) {
    const std::optional<MlsdLine> line = ParseMlsdLine(text);
    if (!line) return "none";
    const ListingEntry& e = line->entry;
    std::string out = "[" + std::string(e.name) + "] ";
    // The self_or_parent flag is asked first, so a cdir or pdir line reads as "skip" whatever kind
    // its entry has.
    out += line->self_or_parent ? "skip" : e.kind == EntryKind::kDirectory ? "dir" : e.kind == EntryKind::kLink ? "link" : "file";
    // The flag decides, not the value: "size=0" gives " 0", while the unreadable "size=12x" gives
    // nothing.
    if (e.has_size) out += " " + std::to_string(e.size);
    if (e.time.Known()) {
        char when[32];
        std::snprintf(when, sizeof when, " %04d-%02d-%02d %02d:%02d%s", e.time.year, e.time.month, e.time.day,
                      e.time.hour, e.time.minute, e.time.utc ? "Z" : "");
        out += when;
    }
    return out;
}

struct MlsdCase {
    const char* name;
    const char* line;
    const char* read;
};

class MlsdLineTest : public ::testing::TestWithParam<MlsdCase> {};

TEST_P(MlsdLineTest, ReadsTheFactsAndTheWholeName) { EXPECT_EQ(Read(GetParam().line), GetParam().read); }

// The first blank ends the facts and the rest is the name: of the three blanks in "size=5;
// lead", two stay in "[  lead]".
const MlsdCase kMlsdCases[] = {
    {"plain_file", "type=file;size=1234;modify=20241231235959; notes.txt", "[notes.txt] file 1234 2024-12-31 23:59Z"},
    {"blanks_inside", "type=file;size=5; my old file.txt", "[my old file.txt] file 5"},
    {"leading_blanks_are_the_name", "type=file;size=5;   lead", "[  lead] file 5"},
    {"trailing_blanks_are_the_name", "type=file;size=5; trail  ", "[trail  ] file 5"},
    {"semicolon_and_equals_in_the_name", "type=file;size=1; a;b=c.txt", "[a;b=c.txt] file 1"},
    {"line_end_left_off", "type=dir;modify=20240102030405; docs\r\n", "[docs] dir 2024-01-02 03:04Z"},
    {"fractions_of_a_second", "type=file;size=0;modify=20240102030405.123; empty", "[empty] file 0 2024-01-02 03:04Z"},
    {"facts_in_any_case_and_order", "Modify=20240102030405;Size=7;Type=File; x", "[x] file 7 2024-01-02 03:04Z"},
    {"current_folder", "type=cdir;modify=20240102030405; /home/user", "[/home/user] skip 2024-01-02 03:04Z"},
    {"parent_folder", "type=pdir; ..", "[..] skip"},
    {"symlink_with_target", "type=OS.unix=slink:/etc/hosts;size=10; hosts", "[hosts] link 10"},
    {"symlink_word", "type=OS.unix=symlink; latest", "[latest] link"},
    {"no_type_is_a_file", "size=3; loose", "[loose] file 3"},
    {"unknown_type_is_a_file", "type=OS.z/os=pds; DATA.SET", "[DATA.SET] file"},
    {"no_facts_at_all", " bare", "[bare] file"},
    {"no_trailing_semicolon", "type=file;size=9 tight", "[tight] file 9"},
    {"bad_size_and_time_left_out", "type=file;size=12x;modify=2024; odd", "[odd] file"},
    {"impossible_date_left_out", "type=file;modify=20241399000000; later", "[later] file"},
    {"utf8_name_as_bytes", "type=file;size=2; caf\xc3\xa9", "[caf\xc3\xa9] file 2"},
    {"latin1_name_as_bytes", "type=file;size=2; caf\xe9", "[caf\xe9] file 2"},
    {"no_blank", "type=file;size=2;", "none"},
    {"nothing_after_the_blank", "type=file;size=2; ", "none"},
};

// The case's name becomes part of the test's name, so it must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, MlsdLineTest, ::testing::ValuesIn(kMlsdCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MlsdFacts, PermAndUnixModeAreKeptAsWritten) {
    const std::optional<MlsdLine> line = ParseMlsdLine("type=file;perm=adfrw;UNIX.mode=0644;size=1; f");
    // The optional is dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(line);
    EXPECT_EQ(line->perm, "adfrw");
    EXPECT_EQ(line->unix_mode, "0644");
}

}  // namespace
