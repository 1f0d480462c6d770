/*
 * Finds a program file by trying the current directory, the program's directory and its installed
 * data directory in that order.
 */
#include "config/locate_program_file.h"

#include "platform/fs/known_folders.h"

std::string LocateProgramFile(const std::string& name) {
    std::string path = JoinPath(CurrentDirectory(), name);
    if (FileExists(path)) return path;
    const std::string program_dir = ProgramDirectory();
    if (!program_dir.empty()) {
        path = JoinPath(program_dir, name);
        if (FileExists(path)) return path;
        const std::string data_dir = InstalledDataDirectory(program_dir);
        if (!data_dir.empty() && FileExists(path = JoinPath(data_dir, name))) return path;
    }
    // Nothing was found, so this path is returned without a check that it exists; callers must
    // expect a missing file. Without a configuration directory the bare name is returned.
    const std::string config_dir = ConfigDirectory();
    return config_dir.empty() ? name : JoinPath(config_dir, name);
}
