#include "common/locate_program_file.h"

#include "platform/fs/known_folders.h"

std::string LocateProgramFile(const std::string& name) {
    std::string path = JoinPath(CurrentDirectory(), name);
    if (FileExists(path)) return path;
    const std::string program_dir = ProgramDirectory();
    if (!program_dir.empty() && FileExists(path = JoinPath(program_dir, name))) return path;
    const std::string config_dir = ConfigDirectory();
    const std::string config_path = config_dir.empty() ? name : JoinPath(config_dir, name);
    // The user's own copy comes before the one installed with the program,
    // which the user cannot write.
    if (FileExists(config_path)) return config_path;
    if (!program_dir.empty()) {
        const std::string data_dir = InstalledDataDirectory(program_dir);
        if (!data_dir.empty() && FileExists(path = JoinPath(data_dir, name))) return path;
    }
    return config_path;
}
