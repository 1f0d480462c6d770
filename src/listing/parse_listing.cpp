#include "listing/parse_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/message_log.h"
#include "listing/entry_time.h"
#include "listing/listing_rules.h"
#include "session/session.h"

namespace {

// Hands out the listing's lines, each up to and with its newline, and
// skips those longer than kListingLineChars. Reads the file in large blocks.
class LineReader {
public:
    // A line, its CR LF and the zero after them.
    static constexpr size_t kOutChars = kListingLineChars + 3;

    explicit LineReader(std::FILE* file) : file_(file), buffer_(kBlockChars) {}

    // Copies the next line to out (kOutChars), ended by a zero, and returns
    // its length; 0 at the end.
    size_t Next(char* out) {
        for (;;) {
            size_t take = Piece();
            if (take == 0) return 0;
            const char* piece = buffer_.data() + begin_;
            if (Content(piece, take) <= kListingLineChars) {
                std::memcpy(out, piece, take);
                out[take] = '\0';
                begin_ += take;
                return take;
            }
            SkipLine();
        }
    }

private:
    static constexpr size_t kPiece = kListingLineChars + 2;

    // The characters of a piece without its line end; a piece that ends in
    // none either ends the file or holds more than kPiece characters.
    static size_t Content(const char* piece, size_t take) {
        if (piece[take - 1] != '\n') return take == kPiece ? kPiece : take;
        --take;
        return take > 0 && piece[take - 1] == '\r' ? take - 1 : take;
    }
    static constexpr size_t kBlockChars = 1 << 16;

    // The length of what the next line takes of the buffer: up to and with
    // its newline, at most kPiece characters.
    size_t Piece() {
        if (end_ - begin_ < kPiece && !at_end_) Refill();
        size_t take = std::min(end_ - begin_, kPiece);
        if (const void* newline = std::memchr(buffer_.data() + begin_, '\n', take))
            take = static_cast<size_t>(static_cast<const char*>(newline) - (buffer_.data() + begin_)) + 1;
        return take;
    }

    void SkipLine() {
        LogFormat("listing line longer than %zu characters skipped", kListingLineChars);
        for (size_t take; (take = Piece()) > 0;) {
            const bool ends = buffer_[begin_ + take - 1] == '\n';
            begin_ += take;
            if (ends) return;
        }
    }

    void Refill() {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        const size_t wanted = buffer_.size() - end_;
        const size_t got = std::fread(buffer_.data() + end_, 1, wanted, file_);
        end_ += got;
        at_end_ = got < wanted;
    }

    std::FILE* file_;
    std::vector<char> buffer_;
    size_t begin_ = 0;
    size_t end_ = 0;
    bool at_end_ = false;
};

bool IsLineEndBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

void ReadLines(std::FILE* file, ListingTarget& target) {
    // The name of an MLSD line runs to its very end, blanks and all.
    const bool machine = target.session.listing_machine;
    ListingRule rule = machine ? ParseMachineLine : RuleForHostType(target.session.profile.host_type);
    // Past the end of the current line the buffer holds only zeros, so a
    // rule that reads from a column beyond the line gets an empty text.
    char line[LineReader::kOutChars] = {};
    LineReader reader(file);
    char tail[LineReader::kOutChars] = {};
    // Only what the last line put there needs clearing again.
    size_t dirty = 0;
    while (size_t piece = reader.Next(line)) {
        // A zero byte ends the line; blanks, tabs, CR and LF at its end go.
        size_t length = strnlen(line, piece);
        while (length > 0 && IsLineEnd(line[length - 1])) --length;
        size_t content = length;
        if (!machine)
            while (length > 0 && IsLineEndBlank(line[length - 1])) --length;
        // A rule may give the blanks back to the name, up to where they were.
        // A tab among them is padding: no name ends in one.
        target.line_tail = "";
        if (content > length && !std::memchr(line + length, '\t', content - length)) {
            std::memcpy(tail, line + length, content - length);
            tail[content - length] = '\0';
            target.line_tail = tail;
        }
        if (std::max(dirty, piece) > length) std::memset(line + length, 0, std::max(dirty, piece) - length);
        dirty = content;
        rule(target, line);
    }
}

// The time as one number that orders as the time does.
uint64_t TimeKey(const EntryTime& t) {
    const auto at = [](int value, int room) { return static_cast<uint64_t>(value) % static_cast<uint64_t>(room); };
    return (((at(t.year, 100000) * 13 + at(t.month, 13)) * 32 + at(t.day, 32)) * 25 + at(t.hour + 1, 25)) * 60 +
           at(t.minute, 60);
}

// A machine listing comes in no order of its own (a directory's, on most
// servers); its files are put in the order the listing command of the
// host-type rules asks for, the oldest first, and by name within a minute.
void OrderAsListedByTime(RemoteListing& listing) {
    struct Key {
        uint64_t time;
        std::string_view name;
        size_t index;
    };
    std::vector<Key> keys(listing.FileCount());
    for (size_t i = 0; i < keys.size(); ++i) {
        const ListingEntry file = listing.File(i);
        keys[i] = Key{TimeKey(file.time), file.name, i};
    }
    const auto before = [](const Key& a, const Key& b) {
        return a.time != b.time ? a.time < b.time : a.name < b.name;
    };
    if (std::is_sorted(keys.begin(), keys.end(), before)) return;
    std::sort(keys.begin(), keys.end(), before);
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) order[i] = keys[i].index;
    listing.OrderFiles(order);
}

}  // namespace

void ReadRemoteListing(Session& session, std::FILE* file, RemoteListing& listing, std::time_t now) {
    listing.Clear();
    // The names and information take about as many characters as the file.
    struct stat file_stat;
    if (fstat(fileno(file), &file_stat) == 0 && file_stat.st_size > 0)
        listing.ReserveText(static_cast<size_t>(file_stat.st_size));
    ListingTarget target{session, listing, RecentYears(LocalDate(now))};
    ReadLines(file, target);
    if (session.listing_machine) OrderAsListedByTime(listing);
}

void ParseListingStream(Session& session, std::FILE* file, const RemoteLists& lists, RemoteListing& listing,
                        std::time_t now) {
    ReadRemoteListing(session, file, listing, now);
    FillRemoteLists(session, listing, lists);
}

bool ParseListing(Session& session, const char* path, const RemoteLists& lists, RemoteListing& listing) {
    std::FILE* file = std::fopen(path, "r");
    if (!file) {
        listing.Clear();
        ResetRemoteLists(session, lists);
        LogFormat("couldn't open %s for read.", path);
        return false;
    }
    ParseListingStream(session, file, lists, listing);
    std::fclose(file);
    return true;
}
