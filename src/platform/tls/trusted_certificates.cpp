#include "platform/tls/trusted_certificates.h"

#include "platform/fs/known_folders.h"
#include "platform/ini/profile_file.h"

namespace tls {

namespace {

constexpr const char* kKey = "SHA256";
// 32 bytes as "AB:" each, less the last colon.
constexpr int kFingerprintLength = 32 * 3 - 1;

}  // namespace

std::string TrustedCertificatesPath() {
    std::string dir = ConfigDirectory();
    return dir.empty() ? std::string() : JoinPath(dir, "trusted-certificates");
}

bool IsTrusted(const std::string& host, const std::string& sha256) {
    std::string path = TrustedCertificatesPath();
    if (path.empty() || host.empty() || sha256.empty()) return false;
    return ReadProfileString(path, host, kKey, "", kFingerprintLength + 1) == sha256;
}

bool Trust(const std::string& host, const std::string& sha256) {
    std::string path = TrustedCertificatesPath();
    if (path.empty() || host.empty()) return false;
    return WriteProfileString(path, host, kKey, sha256);
}

}  // namespace tls
