#pragma once
// Socket errors as the program reports them: the Winsock codes its message
// texts are keyed by, whatever the system's own numbers are.

namespace net {

enum : int {
    kErrInterrupted = 10004,  // also: the wait was cancelled
    kErrInvalid = 10022,
    kErrNoDescriptors = 10024,
    kErrWouldBlock = 10035,
    kErrInProgress = 10036,  // a blocking call already waits on this thread
    kErrNotSocket = 10038,
    kErrProtoType = 10041,
    kErrProtoNotSupported = 10043,
    kErrSocketTypeNotSupported = 10044,
    kErrAddressFamily = 10047,
    kErrAddressInUse = 10048,
    kErrAddressNotAvailable = 10049,
    kErrNetworkDown = 10050,
    kErrConnectionAborted = 10053,
    kErrConnectionReset = 10054,
    kErrNoBuffers = 10055,
    kErrNotConnected = 10057,
    kErrTimedOut = 10060,
    kErrConnectionRefused = 10061,
    kErrHostDown = 10064,
    kErrHostUnreachable = 10065,
    kErrHostNotFound = 11001,
    kErrTryAgain = 11002,
    kErrNoRecovery = 11003,
    kErrNoData = 11004,
    kErrSecureChannel = 11100,  // the encryption of a connection failed
};

// The code for an errno value; an errno without a Winsock counterpart is
// returned unchanged.
int ErrorFromErrno(int err);
// The code for a getaddrinfo result.
int ErrorFromResolver(int eai);
// Whether an errno value only asks a non-blocking call to wait.
bool WouldBlock(int err);

// The calling thread's last socket error, set by every failing call.
int LastError();
void SetLastError(int code);

}  // namespace net
