#include "platform/tls/trusted_certificates.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/known_folders.h"
#include "platform/ini/profile_file.h"

namespace tls {

namespace {

constexpr const char* kKey = "SHA256";
// 32 bytes as "AB:" each, less the last colon.
constexpr int kFingerprintLength = 32 * 3 - 1;

// Why someone other than the user could have written path; empty when
// nobody could. Judged by the effective uid, the one the file is read as.
std::string OthersCouldWrite(const std::string& path, const char* what) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return {};
    if (st.st_uid != geteuid()) return std::string(what) + " is owned by another user";
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return std::string(what) + " is writable by group or others";
    return {};
}

std::string Folder(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string TrustedCertificatesPath() {
    std::string dir = ConfigDirectory();
    return dir.empty() ? std::string() : JoinPath(dir, "trusted-certificates");
}

bool IsTrusted(const std::string& host, const std::string& sha256, std::string* ignored) {
    ignored->clear();
    std::string path = TrustedCertificatesPath();
    if (path.empty() || host.empty() || sha256.empty()) return false;
    if (access(path.c_str(), F_OK) != 0) return false;
    std::string why = OthersCouldWrite(path, "it");
    if (why.empty()) why = OthersCouldWrite(Folder(path), "its folder");
    if (!why.empty()) {
        *ignored = "ignoring " + path + ": " + why;
        return false;
    }
    return ReadProfileString(path, host, kKey, "", kFingerprintLength + 1) == sha256;
}

bool Trust(const std::string& host, const std::string& sha256) {
    std::string path = TrustedCertificatesPath();
    if (path.empty() || host.empty()) return false;
    return WriteProfileString(path, host, kKey, sha256);
}

}  // namespace tls
