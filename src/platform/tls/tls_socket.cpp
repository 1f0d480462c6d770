#include "platform/tls/tls_socket.h"

#include "platform/net/blocking_wait.h"
#include "platform/net/error_codes.h"
#include "platform/net/stream_layer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>

namespace tls {

namespace {

thread_local std::string g_failure;
thread_local int g_bio_errno = 0;

void NoteFailure(const char* fallback) {
    unsigned long e = ERR_peek_last_error();
    if (e != 0) {
        char text[256];
        ERR_error_string_n(e, text, sizeof text);
        const char* reason = ERR_reason_error_string(e);
        g_failure = reason ? reason : text;
    } else {
        g_failure = fallback;
    }
    ERR_clear_error();
}

struct BioSocket {
    int fd;
    // The peer ended the stream: OpenSSL asks, to tell an end without a
    // closing alert from a broken connection.
    bool eof = false;
};

BioSocket* SocketOf(BIO* bio) { return static_cast<BioSocket*>(BIO_get_data(bio)); }

// OpenSSL's own socket I/O writes with write(2), which raises SIGPIPE on a
// connection the peer has reset; ours sends as net::Send does.
int BioWrite(BIO* bio, const char* data, int length) {
    BIO_clear_retry_flags(bio);
    int fd = SocketOf(bio)->fd;
    for (;;) {
        ssize_t n = send(fd, data, static_cast<size_t>(length), MSG_NOSIGNAL);
        if (n >= 0) return static_cast<int>(n);
        if (errno == EINTR) continue;
        g_bio_errno = errno;
        if (errno == EAGAIN || errno == EWOULDBLOCK) BIO_set_retry_write(bio);
        return -1;
    }
}

int BioRead(BIO* bio, char* buffer, int length) {
    BIO_clear_retry_flags(bio);
    BioSocket* socket = SocketOf(bio);
    for (;;) {
        ssize_t n = recv(socket->fd, buffer, static_cast<size_t>(length), 0);
        if (n >= 0) {
            g_bio_errno = 0;
            if (n == 0 && length > 0) socket->eof = true;
            return static_cast<int>(n);
        }
        if (errno == EINTR) continue;
        g_bio_errno = errno;
        if (errno == EAGAIN || errno == EWOULDBLOCK) BIO_set_retry_read(bio);
        return -1;
    }
}

long BioCtrl(BIO* bio, int command, long, void*) {
    switch (command) {
    case BIO_CTRL_FLUSH: return 1;
    case BIO_CTRL_EOF: return SocketOf(bio)->eof ? 1 : 0;
    default: return 0;
    }
}

int BioCreate(BIO* bio) {
    BIO_set_data(bio, new BioSocket{-1});
    BIO_set_init(bio, 1);
    return 1;
}

int BioDestroy(BIO* bio) {
    delete SocketOf(bio);
    BIO_set_data(bio, nullptr);
    return 1;
}

BIO_METHOD* SocketMethod() {
    static BIO_METHOD* method = [] {
        BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "tarnwick socket");
        BIO_meth_set_write(m, BioWrite);
        BIO_meth_set_read(m, BioRead);
        BIO_meth_set_ctrl(m, BioCtrl);
        BIO_meth_set_create(m, BioCreate);
        BIO_meth_set_destroy(m, BioDestroy);
        return m;
    }();
    return method;
}

SSL_CTX* Context() {
    static SSL_CTX* ctx = [] {
        SSL_CTX* c = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set_min_proto_version(c, TLS1_2_VERSION);
        // The system's trust store; SSL_CERT_FILE and SSL_CERT_DIR may name
        // another one.
        SSL_CTX_set_default_verify_paths(c);
        // The chain and the host name are still checked: the result decides
        // whether the user is asked, rather than ending the handshake.
        SSL_CTX_set_verify(c, SSL_VERIFY_NONE, nullptr);
        return c;
    }();
    return ctx;
}

// Ended: the peer ended the stream without a closing alert.
enum class State { Pending, Ready, Failed, Ended, Finished };

// How long a closing connection waits for the server's closing alert.
constexpr std::chrono::milliseconds kClosingWait{5000};

class TlsLayer : public net::StreamLayer {
public:
    TlsLayer(int fd, SSL* ssl) : fd_(fd), ssl_(ssl) {}
    ~TlsLayer() override { SSL_free(ssl_); }

    // The handshake; false with the failure noted and LastError() set.
    bool Handshake() {
        // After the end a send finds the connection gone, not the handshake.
        if (state_ == State::Ready || state_ == State::Ended) return true;
        if (state_ != State::Pending) {
            net::SetLastError(net::kErrSecureChannel);
            return false;
        }
        if (Step([this] { return SSL_connect(ssl_); }) > 0 && SameCertificate()) {
            state_ = State::Ready;
            return true;
        }
        state_ = State::Failed;
        return false;
    }

    ssize_t Send(const void* data, size_t length) override {
        if (!Handshake()) return -1;
        // One record at a time: the caller's time-out then bounds the wait
        // for each record rather than for a whole piece of a transfer.
        return Write(data, std::min(length, kRecordSize));
    }

    ssize_t Recv(void* buffer, size_t length) override {
        if (state_ == State::Ended) return 0;
        if (!Handshake()) return -1;
        int n = static_cast<int>(std::min<size_t>(length, INT_MAX));
        return Step([&] { return SSL_read(ssl_, buffer, n); });
    }

    void Finish() override {
        // One given up before its handshake (the server refused the
        // transfer command) never started its encryption.
        if (state_ != State::Ready) return;
        // Our closing alert, then, on a data connection, the server's:
        // closed while the server's last records (session tickets, its own
        // alert) wait unread, the socket would reset the connection, and a
        // server that has not read everything yet reports the upload failed.
        // The control connection has nothing left to deliver.
        if (data_) {
            ExchangeClosingAlerts();
        } else {
            std::lock_guard lock(lock_);
            SSL_shutdown(ssl_);
        }
        ERR_clear_error();
        state_ = State::Finished;
    }

    bool EndedWithoutClosingAlert() const { return state_ == State::Ended; }
    SSL* ssl() const { return ssl_; }
    std::mutex& lock() { return lock_; }

    // Makes this a data connection, which must show the control
    // connection's certificate.
    void ServeAsData(X509* control_cert) {
        data_ = true;
        if (control_cert) X509_up_ref(control_cert);
        expected_.reset(control_cert);
    }

private:
    // The largest TLS record's payload.
    static constexpr size_t kRecordSize = 16384;

    ssize_t Write(const void* data, size_t length) {
        int n = static_cast<int>(std::min<size_t>(length, INT_MAX));
        return Step([&] { return SSL_write(ssl_, data, n); });
    }

    // Sends our closing alert and reads on, discarding, until the server's
    // arrives, the connection ends, or kClosingWait has passed.
    void ExchangeClosingAlerts() {
        auto deadline = std::chrono::steady_clock::now() + kClosingWait;
        bool sent = false;
        for (;;) {
            short wait;
            {
                std::lock_guard lock(lock_);
                ERR_clear_error();
                if (SSL_get_shutdown(ssl_) & SSL_RECEIVED_SHUTDOWN) {
                    if (!sent) SSL_shutdown(ssl_);
                    break;
                }
                int r;
                int err;
                if (!sent) {
                    r = SSL_shutdown(ssl_);
                    err = r >= 0 ? SSL_ERROR_NONE : SSL_get_error(ssl_, r);
                    if (r >= 0) sent = true;
                    if (r == 1) break;
                } else {
                    char discard[4096];
                    r = SSL_read(ssl_, discard, sizeof discard);
                    err = r > 0 ? SSL_ERROR_NONE : SSL_get_error(ssl_, r);
                }
                if (err == SSL_ERROR_WANT_READ)
                    wait = POLLIN;
                else if (err == SSL_ERROR_WANT_WRITE)
                    wait = POLLOUT;
                else if (err == SSL_ERROR_NONE)
                    continue;
                else
                    break;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
            if (left <= 0 || net::WaitUntilReady(fd_, wait, static_cast<int>(left)) != 0) break;
        }
    }

    // Runs one OpenSSL call to its end, waiting as the socket calls wait.
    // Returns its positive result, 0 at the end of the stream, or -1 with
    // LastError() set.
    template <typename Call>
    int Step(Call call) {
        for (;;) {
            if (state_ == State::Finished || state_ == State::Ended) {
                net::SetLastError(net::kErrNotConnected);
                return -1;
            }
            int r, err;
            {
                std::lock_guard lock(lock_);
                ERR_clear_error();
                g_bio_errno = 0;
                r = call();
                err = r > 0 ? SSL_ERROR_NONE : SSL_get_error(ssl_, r);
            }
            short events = 0;
            switch (err) {
            case SSL_ERROR_NONE: return r;
            case SSL_ERROR_ZERO_RETURN: return 0;
            case SSL_ERROR_WANT_READ: events = POLLIN; break;
            case SSL_ERROR_WANT_WRITE: events = POLLOUT; break;
            case SSL_ERROR_SYSCALL:
                NoteFailure("the connection broke off");
                net::SetLastError(g_bio_errno ? net::ErrorFromErrno(g_bio_errno) : net::kErrConnectionReset);
                return -1;
            default:
                // Many servers end a data connection so; whether all came is
                // for the caller to find out.
                if (state_ == State::Ready &&
                    ERR_GET_REASON(ERR_peek_last_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING) {
                    ERR_clear_error();
                    state_ = State::Ended;
                    return 0;
                }
                NoteFailure("negotiation failed");
                net::SetLastError(net::kErrSecureChannel);
                return -1;
            }
            if (int wait_error = net::WaitUntilReady(fd_, events)) {
                // Not OpenSSL's failure: the socket's error tells it.
                g_failure.clear();
                net::SetLastError(wait_error);
                return -1;
            }
        }
    }

    bool SameCertificate() {
        if (!data_) return true;
        X509* shown = SSL_get0_peer_certificate(ssl_);
        if (shown && expected_ && X509_cmp(shown, expected_.get()) == 0) return true;
        g_failure = "the data connection shows another certificate than the control connection";
        net::SetLastError(net::kErrSecureChannel);
        return false;
    }

    struct X509Free {
        void operator()(X509* c) const { X509_free(c); }
    };

    int fd_;
    SSL* ssl_;
    std::mutex lock_;
    std::atomic<State> state_{State::Pending};
    std::unique_ptr<X509, X509Free> expected_;
    bool data_ = false;
};

SSL* NewSession(int fd, const char* host) {
    SSL* ssl = SSL_new(Context());
    if (!ssl) {
        NoteFailure("out of memory");
        return nullptr;
    }
    BIO* bio = BIO_new(SocketMethod());
    SocketOf(bio)->fd = fd;
    SSL_set_bio(ssl, bio, bio);
    in_addr ignored;
    in6_addr ignored6;
    if (!host[0]) {
        // A data connection: checked against the control's certificate.
    } else if (inet_aton(host, &ignored) || inet_pton(AF_INET6, host, &ignored6) == 1) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host);
    } else {
        SSL_set_tlsext_host_name(ssl, host);
        SSL_set1_host(ssl, host);
    }
    return ssl;
}

std::string Print(const std::function<void(BIO*)>& print) {
    BIO* mem = BIO_new(BIO_s_mem());
    print(mem);
    char* data = nullptr;
    long n = BIO_get_mem_data(mem, &data);
    std::string text(data ? data : "", n > 0 ? static_cast<size_t>(n) : 0);
    BIO_free(mem);
    return text;
}

void Describe(X509* cert, long verify_result, PeerCertificate* peer) {
    *peer = {};
    if (!cert) {
        peer->problem = "the server showed no certificate";
        return;
    }
    auto name = [](X509_NAME* n) {
        return Print([n](BIO* b) { X509_NAME_print_ex(b, n, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB); });
    };
    peer->subject = name(X509_get_subject_name(cert));
    peer->issuer = name(X509_get_issuer_name(cert));
    peer->not_before = Print([cert](BIO* b) { ASN1_TIME_print(b, X509_get0_notBefore(cert)); });
    peer->not_after = Print([cert](BIO* b) { ASN1_TIME_print(b, X509_get0_notAfter(cert)); });
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    X509_digest(cert, EVP_sha256(), digest, &length);
    static const char kHex[] = "0123456789ABCDEF";
    for (unsigned i = 0; i < length; ++i) {
        if (i) peer->sha256 += ':';
        peer->sha256 += kHex[digest[i] >> 4];
        peer->sha256 += kHex[digest[i] & 15];
    }
    if (verify_result != X509_V_OK) peer->problem = X509_verify_cert_error_string(verify_result);
}

std::shared_ptr<TlsLayer> TlsOf(int fd) { return std::dynamic_pointer_cast<TlsLayer>(net::LayerOf(fd)); }

}  // namespace

bool SecureControl(int fd, const char* host, PeerCertificate* peer) {
    SSL* ssl = NewSession(fd, host);
    if (!ssl) {
        net::SetLastError(net::kErrSecureChannel);
        return false;
    }
    auto layer = std::make_shared<TlsLayer>(fd, ssl);
    if (!layer->Handshake()) return false;
    Describe(SSL_get0_peer_certificate(ssl), SSL_get_verify_result(ssl), peer);
    net::AttachLayer(fd, layer);
    return true;
}

bool SecureData(int data_fd, int control_fd) {
    auto control = TlsOf(control_fd);
    if (!control) {
        g_failure = "the control connection is not encrypted";
        net::SetLastError(net::kErrSecureChannel);
        return false;
    }
    std::lock_guard lock(control->lock());
    SSL* ctrl = control->ssl();
    const char* name = SSL_get_servername(ctrl, TLSEXT_NAMETYPE_host_name);
    SSL* ssl = NewSession(data_fd, name ? name : "");
    if (!ssl) {
        net::SetLastError(net::kErrSecureChannel);
        return false;
    }
    if (SSL_SESSION* session = SSL_get1_session(ctrl)) {
        SSL_set_session(ssl, session);
        SSL_SESSION_free(session);
    }
    auto layer = std::make_shared<TlsLayer>(data_fd, ssl);
    layer->ServeAsData(SSL_get0_peer_certificate(ctrl));
    net::AttachLayer(data_fd, layer);
    return true;
}

bool StartData(int fd) {
    auto layer = TlsOf(fd);
    return !layer || layer->Handshake();
}

bool IsSecure(int fd) { return TlsOf(fd) != nullptr; }

bool EndedWithoutClosingAlert(int fd) {
    auto layer = TlsOf(fd);
    return layer && layer->EndedWithoutClosingAlert();
}

std::string Describe(int fd) {
    auto layer = TlsOf(fd);
    if (!layer) return {};
    std::lock_guard lock(layer->lock());
    std::string text = SSL_get_version(layer->ssl());
    text += ", cipher ";
    text += SSL_get_cipher_name(layer->ssl());
    return text;
}

std::string LastFailure() { return g_failure; }

}  // namespace tls
