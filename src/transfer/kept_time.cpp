#include "transfer/kept_time.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <optional>

#include "common/message_log.h"
#include "listing/listed_size.h"
#include "platform/fs/modification_time.h"
#include "session/remote_file_facts.h"
#include "session/session.h"

namespace {

// A listing read before the file changed on the server shows another size
// than arrived. In ASCII the sizes differ anyway, and the listing is taken
// as it is.
bool ListingOlderThanFile(Session& session, const std::string& remote_name, const std::string& local_path,
                          bool binary) {
    if (!binary) return false;
    const int64_t listed = ListedFileSize(session, remote_name);
    struct stat st {};
    return listed > 0 && ::stat(local_path.c_str(), &st) == 0 && st.st_size != listed;
}

}  // namespace

void KeepReceivedTime(Session& session, const std::string& remote_name, const std::string& local_path,
                      bool binary) {
    if (!session.profile.keep_time) return;
    std::optional<FileTime> time;
    if (!ListingOlderThanFile(session, remote_name, local_path, binary))
        time = ListedFileTime(session, remote_name);
    if (!time) time = AskRemoteTime(session, session.state.ctrl_skt, remote_name.c_str());
    if (!time) return;
    // A device or FIFO written directly keeps its own time.
    if (fs::SetModificationTime(local_path.c_str(), time->seconds, time->nanoseconds) != 0 && errno != EINVAL)
        LogFormat("[cannot set the time of %s (%u)]", local_path.c_str(), static_cast<unsigned>(errno));
}

void KeepSentTime(Session& session, const std::string& local_path, const std::string& remote_name) {
    if (!session.profile.keep_time || !session.features.mfmt) return;
    std::time_t when = 0;
    if (!fs::ModificationTime(local_path.c_str(), &when)) return;
    SetRemoteTime(session, session.state.ctrl_skt, remote_name.c_str(), when);
}
