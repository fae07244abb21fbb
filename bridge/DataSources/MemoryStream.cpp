#include "DataSources/MemoryStream.h"

namespace OrvelBridge {

imemorystreambuffer::imemorystreambuffer(const std::vector<std::byte>& bytes)
{
    // The get area never writes; the cast only fits the stream buffer's API.
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    setg(begin, begin, begin + bytes.size());
}

imemorystreambuffer::pos_type imemorystreambuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                           std::ios_base::openmode mode)
{
    if ((mode & std::ios_base::in) == 0)
        return pos_type(off_type(-1));
    off_type base = 0;
    if (direction == std::ios_base::cur)
        base = gptr() - eback();
    else if (direction == std::ios_base::end)
        base = egptr() - eback();
    const off_type target = base + offset;
    if (target < 0 || target > egptr() - eback())
        return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

imemorystreambuffer::pos_type imemorystreambuffer::seekpos(pos_type position, std::ios_base::openmode mode)
{
    return seekoff(off_type(position), std::ios_base::beg, mode);
}

imemorystream::imemorystream(const std::vector<std::byte>& bytes) : std::istream(nullptr), _buffer(bytes)
{
    rdbuf(&_buffer);
}

omemorystreambuffer::int_type omemorystreambuffer::overflow(int_type c)
{
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        _bytes.push_back(static_cast<std::byte>(traits_type::to_char_type(c)));
    return traits_type::not_eof(c);
}

std::streamsize omemorystreambuffer::xsputn(const char* data, std::streamsize count)
{
    const auto* begin = reinterpret_cast<const std::byte*>(data);
    _bytes.insert(_bytes.end(), begin, begin + count);
    return count;
}

omemorystreambuffer::pos_type omemorystreambuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                           std::ios_base::openmode mode)
{
    // Only the position query (tellp) is answered: the end of the vector.
    if (offset == 0 && direction == std::ios_base::cur && (mode & std::ios_base::out) != 0)
        return pos_type(static_cast<off_type>(_bytes.size()));
    return pos_type(off_type(-1));
}

omemorystream::omemorystream(std::vector<std::byte>& bytes) : std::ostream(nullptr), _buffer(bytes)
{
    rdbuf(&_buffer);
}

} // namespace OrvelBridge
