#pragma once
// The bytes of a list's rows, kept in large blocks: a list of many
// thousands of rows fills without an allocation a row, and fills again,
// once emptied, in the blocks it already has.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace gui::qt {

class RowBytes {
public:
    // Copies the parts one after the other and returns where they start;
    // they stay there until Reset.
    const char* Store(std::string_view a, std::string_view b, std::string_view c);
    // Every row's bytes are forgotten; the blocks stay for the next rows.
    void Reset();
    // A row's bytes are no longer in use.
    void Release(size_t bytes) { unused_ += bytes; }
    // Whether so much of what is stored is no longer in use that the rows
    // in use had better be stored anew.
    bool Wasteful() const { return unused_ > kBlockBytes && unused_ > stored_ - unused_; }

private:
    static constexpr size_t kBlockBytes = size_t(1) << 18;
    struct Block {
        std::unique_ptr<char[]> bytes;
        size_t size;
    };
    std::vector<Block> blocks_;
    size_t block_ = 0;  // the block written into
    size_t used_ = 0;   // of it
    size_t stored_ = 0;
    size_t unused_ = 0;
};

}  // namespace gui::qt
