#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <streambuf>
#include <vector>

namespace OrvelBridge {

// Reads a byte vector in place, from its beginning; seeking stays within it.
class imemorystreambuffer : public std::streambuf {
public:
    explicit imemorystreambuffer(const std::vector<std::byte>& bytes);

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode mode) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override;
};

class imemorystream : public std::istream {
public:
    explicit imemorystream(const std::vector<std::byte>& bytes);

private:
    imemorystreambuffer _buffer;
};

// Appends every character written to the end of a byte vector. It holds no
// buffer of its own, so nothing waits for a flush.
class omemorystreambuffer : public std::streambuf {
public:
    explicit omemorystreambuffer(std::vector<std::byte>& bytes) : _bytes(bytes) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode mode) override;

private:
    std::vector<std::byte>& _bytes;
};

class omemorystream : public std::ostream {
public:
    explicit omemorystream(std::vector<std::byte>& bytes);

private:
    omemorystreambuffer _buffer;
};

} // namespace OrvelBridge
