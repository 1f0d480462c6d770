/*
 * Translates the system's error numbers into the codes the header declares and keeps the latest
 * one per thread. One switch handles errno values and another getaddrinfo results; the second
 * hands over to the first when the resolver reports a system error. Neither stores anything:
 * SetLastError is a separate step for the caller.
 */
#include "platform/net/error_codes.h"

#include <cerrno>
#include <netdb.h>

namespace net {

namespace {
thread_local int t_last_error = 0;
}

int ErrorFromErrno(int err) {
    switch (err) {
    case EINTR: return kErrInterrupted;
    case EINVAL: return kErrInvalid;
    case EMFILE:
    case ENFILE: return kErrNoDescriptors;
    // Linux gives EWOULDBLOCK the same number, so a case of its own would be a duplicate label.
    case EAGAIN: return kErrWouldBlock;
    case EINPROGRESS:
    case EALREADY: return kErrInProgress;
    case EBADF:
    case ENOTSOCK: return kErrNotSocket;
    case EPROTOTYPE: return kErrProtoType;
    case EPROTONOSUPPORT: return kErrProtoNotSupported;
    case ESOCKTNOSUPPORT: return kErrSocketTypeNotSupported;
    case EAFNOSUPPORT: return kErrAddressFamily;
    case EADDRINUSE: return kErrAddressInUse;
    case EADDRNOTAVAIL: return kErrAddressNotAvailable;
    case ENETDOWN:
    case ENETUNREACH: return kErrNetworkDown;
    // A send on a connection the peer has shut down.
    case EPIPE:
    case ECONNABORTED: return kErrConnectionAborted;
    case ECONNRESET: return kErrConnectionReset;
    case ENOBUFS:
    case ENOMEM: return kErrNoBuffers;
    case ENOTCONN: return kErrNotConnected;
    case ETIMEDOUT: return kErrTimedOut;
    case ECONNREFUSED: return kErrConnectionRefused;
    case EHOSTDOWN: return kErrHostDown;
    case EHOSTUNREACH: return kErrHostUnreachable;
    default: return err;
    }
}

int ErrorFromResolver(int eai) {
    switch (eai) {
    case EAI_NONAME: return kErrHostNotFound;
    case EAI_AGAIN: return kErrTryAgain;
    case EAI_NODATA:
    case EAI_ADDRFAMILY: return kErrNoData;
    case EAI_MEMORY: return kErrNoBuffers;
    // errno must still be what getaddrinfo left, so nothing that may change it can run between
    // that call and this one.
    case EAI_SYSTEM: return ErrorFromErrno(errno);
    default: return kErrNoRecovery;
    }
}

int LastError() { return t_last_error; }
void SetLastError(int code) { t_last_error = code; }

bool WouldBlock(int err) { return err == EAGAIN || err == EWOULDBLOCK; }

}  // namespace net
