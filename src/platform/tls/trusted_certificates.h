#pragma once
// The certificates the user chose to trust always, one per host, although
// they do not verify. Kept in the configuration directory, owner-only.

#include <string>

namespace tls {

// sha256 as PeerCertificate::sha256 gives it. A file that another user
// could have put a certificate into is not read: *ignored then says so,
// naming the file.
bool IsTrusted(const std::string& host, const std::string& sha256, std::string* ignored);
// Replaces the certificate trusted for host before, if any.
bool Trust(const std::string& host, const std::string& sha256);

std::string TrustedCertificatesPath();

}  // namespace tls
