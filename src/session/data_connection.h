#pragma once

struct Session;
// Opening the data connection of a transfer or listing: passive (the client
// connects after PASV) or active (the server connects to a listener announced
// with PORT).

// Sends "PASV", and "XPSV" when that was not understood (500). Returns the
// class of the last reply.
int SendPasv(Session& session, int ctrl);

// Reads the six numbers of a 227 reply into numbers[]. Cuts line at its
// first ")" (in place, as the message shows it). Returns false after logging
// "unable to parse info %s" or "bad address in %s".
bool ParsePassiveReply(char* line, unsigned numbers[6]);

// Reads the port of a 229 reply ("... (|||port|)"). Returns false after
// logging "unable to parse info %s" or "bad address in %s".
bool ParseExtendedPassiveReply(const char* line, unsigned* port);

// EPSV (over IPv6, or with the profile's EPSV on), else PASV, and a
// connection to the announced port. The host is always the
// control connection's peer: data go nowhere else. Returns the connected
// data socket, or -1.
int OpenPassiveData(Session& session, int ctrl);

// A listener on a free port, announced with "PORT", or with "EPRT" over
// IPv6. Returns it, or -1.
int OpenActiveListener(Session& session, int ctrl);

// Waits under the reply time-out for the server's data connection on the
// listener and stores its peer in data_peer_addr. A connection from any
// host but the control connection's peer is closed, and the wait goes on.
// Returns the data socket, or -1 with net::LastError() telling why.
int AcceptDataConnection(Session& session, int ctrl, int listener);

// The data connection of one transfer or listing, in the live profile's
// mode: passive when PASVMODE is on and PASV works (connected before the
// transfer command is sent), otherwise active (a listener announced with
// PORT, and the server's connection accepted once the transfer command was
// answered with class 1).
enum class DataMode { None, Passive, Active };

// Opens the first half: data_skt (passive) or listen_skt (active). None when
// neither could be opened.
DataMode PrepareDataConnection(Session& session, int ctrl);
// After the class 1 reply: true with the connection in data_skt; false when
// the accept or the data connection's encryption failed (reported, the
// sockets closed; after a failed encryption the server's reply for the
// transfer read, under the reply time-out).
bool CompleteDataConnection(Session& session, int ctrl, DataMode mode);
// The transfer command was refused: closes what PrepareDataConnection opened.
void DropDataConnection(Session& session, DataMode mode);
