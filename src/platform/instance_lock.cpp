/*
 * An exclusive flock on one file in the user folder keeps a second process out. The lock lives as
 * long as the descriptor saved in lock_file, so that stays open until unlock.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace {

int lock_file = -1;

}  // namespace

bool platform_lock_instance(const char* folder, bool* held_elsewhere) {
    *held_elsewhere = false;
    if (lock_file >= 0) return true;
    char path[4096];
    platform_join_path(path, sizeof path, folder, "cryptward.lock");
    int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // LOCK_NB fails at once instead of waiting for the holder.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *held_elsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return false;
    }
    lock_file = fd;
    return true;
}

void platform_unlock_instance() {
    if (lock_file < 0) return;
    ::close(lock_file);
    lock_file = -1;
}
