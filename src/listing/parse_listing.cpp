#include "listing/parse_listing.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/host_type_codes.h"
#include "common/message_log.h"
#include "listing/listing_rules.h"
#include "session/session_state.h"

namespace {

void ResetLists(const RemoteLists& lists) {
    // RSX lists directories as [group,user]; they gather across listings.
    if (g_live_profile.host_type != kHostTypeRsx) {
        lists.dirs->ResetContent();
        lists.dirs->AddString("..");
    }
    lists.files->ResetContent();
}

// Hands out the listing's lines as fgets into a buffer of
// kListingPieceChars + 1 characters would: up to and with the next newline,
// at most kListingPieceChars characters. Reads the file in large blocks.
class PieceReader {
public:
    explicit PieceReader(std::FILE* file) : file_(file), buffer_(kBlockChars) {}

    // Copies the next piece to out, ended by a zero, and returns its length;
    // 0 at the end.
    size_t Next(char* out) {
        if (end_ - begin_ < kPiece && !at_end_) Refill();
        size_t take = std::min(end_ - begin_, kPiece);
        if (take == 0) return 0;
        const char* piece = buffer_.data() + begin_;
        if (const void* newline = std::memchr(piece, '\n', take))
            take = static_cast<size_t>(static_cast<const char*>(newline) - piece) + 1;
        std::memcpy(out, piece, take);
        out[take] = '\0';
        begin_ += take;
        return take;
    }

private:
    static constexpr size_t kPiece = kListingPieceChars;
    static constexpr size_t kBlockChars = 1 << 16;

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

void ReadLines(std::FILE* file, ListingTarget& target) {
    ListingRule rule = RuleForHostType(g_live_profile.host_type);
    // Past the end of the current line the buffer holds only zeros, so a
    // rule that reads from a column beyond the line gets an empty text.
    char line[kListingPieceChars + 1] = {};
    PieceReader reader(file);
    while (size_t piece = reader.Next(line)) {
        // A zero byte ends the line; blanks, tabs, CR and LF at its end go.
        size_t length = strnlen(line, piece);
        while (length > 0 && IsLineEndBlank(line[length - 1])) --length;
        std::memset(line + length, 0, sizeof line - length);
        rule(target, line);
    }
}

}  // namespace

void ParseListingStream(std::FILE* file, const RemoteLists& lists) {
    ResetLists(lists);
    ListingTarget target{lists};
    lists.dirs->BeginBatch();
    lists.files->BeginBatch();
    ReadLines(file, target);
    lists.files->EndBatch();
    lists.dirs->EndBatch();
}

bool ParseListing(const char* path, const RemoteLists& lists) {
    std::FILE* file = std::fopen(path, "r");
    if (!file) {
        ResetLists(lists);
        LogFormat("couldn't open %s for read.", path);
        return false;
    }
    ParseListingStream(file, lists);
    std::fclose(file);
    return true;
}
