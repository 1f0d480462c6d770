#pragma once
// The control connection: connecting, sending command lines, reading and
// classifying replies, the reply time-out, closing sockets and the texts of
// socket errors. Every operation works on the Session it is given (its state
// and live profile); sockets are passed as arguments, -1 meaning none.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/net/socket_calls.h"

struct Session;

// Returns the connected socket, or -1 after logging why not.
int ConnectHost(Session& session, const char* host, int port, const char* protocol);
// The connect of ConnectHost once the host is resolved: each address in
// turn until one answers; Cancel and the time-out end it at once. type is
// SOCK_STREAM or SOCK_DGRAM, proto the protocol number.
int ConnectToAddresses(Session& session, const char* host, const std::vector<net::Address>& addresses, int type,
                       int proto);
// ConnectHost for a new control connection: whatever the last one left
// unread belongs to it, so the new one starts with no pending reply text.
int ConnectControl(Session& session, const char* host, int port);

// One line into session.state.reply_line; returns its code (the value of its
// first three characters), 421 when the connection was lost, failed or timed
// out, 0 at once for -1.
int ReadReplyLine(Session& session, int sock);
// One complete reply, every line logged; returns its class (1 to 5), or 0.
int ReadReply(Session& session, int sock);
// The session's control connection is gone (closed, or answered 421):
// from now on nothing is sent on it, and the window is told to end the
// session. A login's own connection, not yet the session's, answers for
// itself.
void NoteConnectionLost(Session& session, int sock);
// Whether sock is the session's control connection and gone.
bool ConnectionLost(Session& session, int sock);

// Whether text goes out as one command line: no CR, LF or zero byte in it
// but for the blanks and line breaks at its end. When not, logs why it is
// not sent and returns false.
bool OneCommandLine(Session& session, std::string_view text);
// What SendLine takes off the end of a text: its blanks and tabs as well,
// or only the line break, for a command that names a file or folder whose
// name may end in blanks of its own.
enum class LineTrim { kBlanks, kLineBreak };

// Sends text (its trailing blanks, tabs, CR and LF removed in place, or only
// its CR and LF) plus CR LF. Returns the bytes sent, or -1 when sock is -1,
// the session was aborted while another operation held the connection, or
// this thread's own operation holds it (a command from inside the blocking
// hook), or the text is not one command line.
int SendLine(Session& session, int sock, char* text, LineTrim trim = LineTrim::kBlanks);
// Sends the whole buffer; returns the bytes actually sent.
int SendAll(Session& session, int sock, const char* data, size_t length);
// The normal way to issue a command; returns the reply class, or 0 when
// nothing was sent (also for a text that is not one command line). A
// complete command text goes in as the argument of "%s".
int SendCommand(Session& session, int sock, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The same for a command whose argument is a name, sent with the blanks it
// ends in: the server knows "zxbox   " by all its bytes.
int SendNameCommand(Session& session, int sock, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Returns -1 when closed (assign it back), or sock when closing failed.
int CloseSocket(Session& session, int sock);
// The same from an event handled while this thread waits in a socket call
// (the blocking hook): that call is cancelled and the session marked
// aborted first, so that the operation waiting there unwinds.
int CloseSocketEndingWait(Session& session, int sock);

// Texts are at most 125 characters; buffer, when given, holds 126.
const char* SocketErrorText(int code, char* buffer = nullptr);
// Logs "%s: %s" with the call's name and the error text (the text alone
// for a null name).
void ReportSocketError(Session& session, const char* call, int code);

// The reply time-out: StartTimeout arms it with the live profile's time-out
// / 5 ticks, StopTimeout disarms it, TimeoutTick counts one tick down and,
// at 0, cancels the waiting call. The ticks are counted by BlockingHook on
// whichever thread waits, one per g_options.timeout_tick_ms of silence.
void StartTimeout(Session& session);
void StopTimeout(Session& session);
void TimeoutTick(Session& session);
// The time-out cancelled a call since it was last armed: what failed then
// failed for want of an answer.
bool TimedOut(Session& session);
// CheckTimeout ticks for the session whose time-out the calling thread
// armed and has not stopped; a Session that ends is let go of with
// ForgetTimedSession.
void ForgetTimedSession(const Session& session);
// Runs TimeoutTick when a tick is due; called by BlockingHook.
void CheckTimeout();

// The blocking hook every thread that uses the session installs with
// net::SetBlockingHook: counts the time-out and handles at most one pending
// user-interface event. Returns whether it handled one.
bool BlockingHook();
// Whether the calling thread runs event handlers from BlockingHook (also
// when a transfer loop calls it between blocks).
bool InsideBlockingHook();
