#pragma once

#include <unistd.h>
#include <utility>

// An open file descriptor, closed with the object (also when an exception
// ends the work). Moves, never copies.
class TFileDescriptor
{
public:
    TFileDescriptor() = default;
    explicit TFileDescriptor(int fd) : m_fd(fd) {}
    ~TFileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TFileDescriptor(const TFileDescriptor &) = delete;
    TFileDescriptor &operator=(const TFileDescriptor &) = delete;
    TFileDescriptor(TFileDescriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    TFileDescriptor &operator=(TFileDescriptor &&other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // Closes now and tells whether close succeeded: some file systems
    // report a failed write only here.
    bool Close()
    {
        const int fd = std::exchange(m_fd, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd = -1;
};
