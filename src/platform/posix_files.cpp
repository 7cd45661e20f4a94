/*
 * Answers the game's questions about files, folders and the environment with POSIX calls. Most
 * methods that take a path pass it through ResolveCase first, which turns backslashes into slashes
 * and finds names stored in another case; CreateDirectories converts the separators only.
 * ReplaceWhole writes a temporary file beside the target and renames it into place, so a failed
 * write leaves the old file as it was. The one piece of state is the folder set by
 * SetExecutableDirectory, which ExecutableDirectory returns in preference to the real one.
 */
#include "platform/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {
namespace {

std::string WithTrailingSeparator(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

bool PathExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The entry of directory whose name equals name ignoring ASCII case; the alphabetically
// first when several do, so that the choice never depends on the listing order.
std::string FindIgnoringCase(const std::string& directory, const std::string& name) {
    // An empty directory stands for the current one, as for a relative path's first component. A
    // folder that cannot be listed gives the same empty answer as no match.
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return {};
    std::vector<std::string> matches;
    while (const dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) matches.emplace_back(entry->d_name);
    }
    closedir(dir);
    if (matches.empty()) return {};
    // Plain byte order, so capitals win: of DATA.TXT and data.txt, DATA.TXT is taken.
    return *std::min_element(matches.begin(), matches.end());
}

// The file a chain of symbolic links ends at (the path itself when it is no link), so that a
// replacement updates the file the player's link points to instead of breaking the link. A
// dangling link still names where its file belongs. A loop of links is
// left as it is: the path given is replaced.
std::string FollowLinks(const std::string& link) {
    std::string path = link;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info;
        // lstat looks at the link itself. It also fails where nothing exists, which is how a
        // dangling link's target comes to be returned.
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size() - 1);
        if (n <= 0) return path;
        std::string next(buffer.data(), static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: /a/save pointing to b/save gives
        // /a/b/save.
        if (next.front() != '/') {
            const auto slash = path.rfind('/');
            if (slash != std::string::npos) next = path.substr(0, slash + 1) + next;
        }
        path = std::move(next);
    }
    return link;
}

}  // namespace

std::string PosixFiles::ExecutableDirectory() {
    if (!executableDirectory_.empty()) return executableDirectory_;
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    // A full buffer may mean a truncated path, so it is treated as a failure.
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return "./";
    std::string path(buffer.data(), static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

void PosixFiles::SetExecutableDirectory(const std::string& directory) {
    // Empty must stay empty, since WithTrailingSeparator would turn it into the root folder.
    executableDirectory_ = directory.empty() ? std::string{} : WithTrailingSeparator(directory);
}

std::string PosixFiles::CurrentDirectory() {
    std::vector<char> buffer(4096);
    if (!getcwd(buffer.data(), buffer.size())) return ".";
    return buffer.data();
}

bool PosixFiles::IsDirectory(const std::string& path) {
    struct stat info;
    return stat(ResolveCase(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::int64_t> PosixFiles::ModifiedTime(const std::string& path) {
    struct stat info;
    if (stat(ResolveCase(path).c_str(), &info) != 0) return std::nullopt;
    return static_cast<std::int64_t>(info.st_mtime);
}

bool PosixFiles::Exists(const std::string& path) {
    return PathExists(ResolveCase(path));
}

std::string PosixFiles::ResolveCase(const std::string& path) {
    std::string normal = path;
    std::replace(normal.begin(), normal.end(), '\\', '/');
    if (normal.empty() || PathExists(normal)) return normal;

    std::string resolved = normal.front() == '/' ? "/" : "";
    bool onDisk = true;  // every component so far exists, so the next can be looked up
    std::size_t start = 0;
    while (start <= normal.size()) {
        std::size_t end = normal.find('/', start);
        if (end == std::string::npos) end = normal.size();
        const std::string component = normal.substr(start, end - start);
        start = end + 1;
        if (component.empty()) continue;

        const std::string prefix = resolved.empty() || resolved.back() == '/' ? resolved : resolved + '/';
        std::string name = component;
        if (onDisk && !PathExists(prefix + component)) {
            const std::string found = FindIgnoringCase(resolved, component);
            if (found.empty()) {
                // Nothing can be looked up below a missing component, so the rest keep their
                // spelling.
                onDisk = false;
            } else {
                name = found;
            }
        }
        resolved = prefix + name;
    }
    if (normal.back() == '/' && !resolved.empty() && resolved.back() != '/') resolved += '/';
    return resolved;
}

FileWrite PosixFiles::ReplaceWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string target = FollowLinks(ResolveCase(path));
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // The temporary file shares the target's folder because rename works only within one file
    // system.
    std::string temp = folder + "/." + name + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return {false, std::strerror(errno)};

    // mkostemp makes the file 0600; the new file keeps the old one's mode, or the usual one.
    struct stat old;
    if (stat(target.c_str(), &old) == 0) {
        fchmod(fd, old.st_mode & 07777);
    } else {
        // The umask can only be read by setting it, so it is put back at once; a mask of 077 makes
        // the mode 0600.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0644 & ~mask);
    }

    int failure = 0;
    std::size_t done = 0;
    // write may take only part of the bytes, so the loop goes on from where it stopped; an
    // interrupted call is repeated.
    while (failure == 0 && done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure = errno;
        else if (n == 0) failure = EIO;
        else done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file. The first failure is the one kept and reported.
    if (failure == 0 && fsync(fd) != 0) failure = errno;
    if (close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && std::rename(temp.c_str(), target.c_str()) != 0) failure = errno;
    if (failure != 0) {
        unlink(temp.c_str());
        return {false, std::strerror(failure)};
    }
    // The rename itself lasts only once the folder is on disk too; a folder that cannot be
    // synced still holds the whole new file.
    const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return {true, {}};
}

// Reads at most limit bytes; a longer file is cut there and still reported as Read. After every
// other result bytes is empty.
SmallFileRead PosixFiles::ReadSmallFile(const std::string& path, std::size_t limit,
                                        std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = open(ResolveCase(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? SmallFileRead::Missing : SmallFileRead::Failed;
    struct stat info;
    // Asking about the open descriptor, not the path, describes the very file that will be read.
    if (fstat(fd, &info) != 0) {
        close(fd);
        return SmallFileRead::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        close(fd);
        return SmallFileRead::NotRegularFile;
    }
    bytes.resize(limit);
    std::size_t done = 0;
    bool ok = true;
    while (done < limit) {
        const ssize_t n = read(fd, bytes.data() + done, limit - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    bytes.resize(ok ? done : 0);
    return ok ? SmallFileRead::Read : SmallFileRead::Failed;
}

std::string PosixFiles::Environment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

// A HOME set to nothing counts as unset, since Environment gives an empty string for both.
// Trailing slashes go, but a lone one stays; the result is empty if neither source knows the
// folder.
std::string PosixFiles::HomeDirectory() {
    std::string home = Environment("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
    }
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    return home;
}

bool PosixFiles::IsWritableDirectory(const std::string& path) {
    const std::string resolved = ResolveCase(path);
    struct stat info;
    // Creating a file in a folder takes search permission as well as write permission.
    return stat(resolved.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && access(resolved.c_str(), W_OK | X_OK) == 0;
}

// For a/b/c it makes a, a/b and a/b/c. New names keep the case given, and folders made before a
// failure remain.
bool PosixFiles::CreateDirectories(const std::string& path) {
    std::string normal = path;
    std::replace(normal.begin(), normal.end(), '\\', '/');
    if (normal.empty()) return false;
    // Each prefix ending before a separator, then the whole path.
    for (std::size_t end = normal.find('/', 1); ; end = normal.find('/', end + 1)) {
        const std::string prefix = normal.substr(0, end);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (end == std::string::npos) break;
    }
    // mkdir reports EEXIST for a plain file too, so the end result is checked.
    struct stat info;
    return stat(normal.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace platform
