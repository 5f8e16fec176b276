#pragma once

// The bytes of a picture file, from memory or from an open file (both in Dib.cpp); shared by the
// BMP and PNG codecs.
#include <cstddef>
#include <cstdint>

namespace dib_detail {

class TBmpSource {
  public:
    virtual ~TBmpSource() = default;
    virtual uint64_t Size() const = 0;
    // Callers check the range against Size first; a failing read is EReadError.
    virtual void Read(uint64_t offset, void* target, size_t count) const = 0;
};

} // namespace dib_detail
