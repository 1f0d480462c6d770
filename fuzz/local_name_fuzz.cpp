// The local name a name from the server becomes, on any bytes: it must be
// one entry of the folder it goes into. The first byte chooses whether the
// host is one whose names have their blank runs squeezed; the rest is the
// name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/host_type_codes.h"
#include "transfer/recvuniq.h"
#include "transfer/server_name.h"

namespace {

bool OneEntry(std::string_view name) {
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           name != "." && name != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int host_type = data[0] & 1 ? kHostTypeSpartacusKnet : kHostTypeAuto;
    const std::string name(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!OneEntry(OneComponent(name))) std::abort();

    std::string text = name.c_str();
    char local[kNameSize];
    recvuniq(local, sizeof local, text.data(), NameFrom::Server, host_type);
    if (!*local || !OneEntry(local)) std::abort();
    return 0;
}
