/*
 * Packs each row's parts end to end at a moving write position. Store goes on to the next block
 * when the current one has too little room, and Reset rewinds to the first without freeing.
 */
#include "platform/gui/qt/row_bytes.h"

#include <algorithm>
#include <cstring>

namespace gui::qt {

const char* RowBytes::Store(std::string_view a, std::string_view b, std::string_view c) {
    const size_t n = a.size() + b.size() + c.size();
    while (block_ < blocks_.size() && blocks_[block_].size - used_ < n) {
        ++block_;
        used_ = 0;
    }
    if (block_ == blocks_.size()) {
        const size_t size = std::max(n, kBlockBytes);
        // Growing the vector moves the owning pointers, not the bytes, so addresses returned
        // earlier stay good.
        blocks_.push_back({std::unique_ptr<char[]>(new char[size]), size});
        used_ = 0;
    }
    char* at = blocks_[block_].bytes.get() + used_;
    char* p = at;
    for (std::string_view part : {a, b, c}) {
        if (!part.empty()) std::memcpy(p, part.data(), part.size());
        p += part.size();
    }
    used_ += n;
    stored_ += n;
    return at;
}

void RowBytes::Reset() {
    block_ = 0;
    used_ = 0;
    stored_ = 0;
    unused_ = 0;
}

}  // namespace gui::qt
