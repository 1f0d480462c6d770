#pragma once
// Bringing the remote panel up to date with the host's working directory.

#include "listing/panel.h"

struct Session;

// Asks PWD, shows the directory in the remote path box, probes the host
// once per login, then fills the remote lists from the cached listing of
// that directory (reuse on, when there is one) or from a new "LIST -rtaFl".
// Not connected: both remote lists end up empty. Does nothing while a
// transfer or another listing holds the worker flag.
void DoDirList(Session& session, const Panel& remote, bool reuse);
