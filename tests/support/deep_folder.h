#pragma once
// A folder so deep that its path is longer than the system takes in one call (PATH_MAX), made and
// removed folder by folder, from a folder held open, as no call that takes a whole path could.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tovran::testing_support {

// Makes `levels` folders under the folder `base`, each in the one before and named by its level
// ("L00", "L01", ...) followed by 'x' up to `name_size` bytes; the path of the deepest. Empty when
// a folder could not be made.
inline std::string make_deep_folder(const std::string& base, int levels, std::size_t name_size) {
    std::string path = base;
    int folder = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; folder >= 0 && level < levels; ++level) {
        std::string name(1, 'L');
        name.append(1, static_cast<char>('0' + level / 10 % 10)).append(1, static_cast<char>('0' + level % 10));
        name.resize(name_size, 'x');
        const int next = ::mkdirat(folder, name.c_str(), 0755) == 0
                             ? ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                             : -1;
        ::close(folder);
        folder = next;
        path += "/" + name;
    }
    if (folder < 0) return {};
    ::close(folder);
    return path;
}

// Removes the entry `name` in the folder `parent` (a descriptor, or AT_FDCWD) and, for a folder,
// everything in it, however deep. Never through a link.
inline void remove_tree_at(int parent, const std::string& name) {
    const int folder = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        ::unlinkat(parent, name.c_str(), 0);
        return;
    }
    ::fchmod(folder, 0700);  // a folder a test made unwritable
    std::vector<std::string> names;
    if (DIR* entries = ::fdopendir(::dup(folder))) {
        while (const dirent* e = ::readdir(entries))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.emplace_back(e->d_name);
        ::closedir(entries);
    }
    for (const std::string& entry : names) remove_tree_at(folder, entry);
    ::close(folder);
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

}  // namespace tovran::testing_support
