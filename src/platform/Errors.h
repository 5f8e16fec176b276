#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// Platform failures are exceptions; each user operation catches them where it starts and turns
// them into that operation's message.
class EPlatformError : public std::runtime_error {
  public:
    explicit EPlatformError(const std::string& message) : std::runtime_error(message) {}
};

#define VZI_DECLARE_ERROR(Name)                                                                    \
    class Name : public EPlatformError {                                                           \
      public:                                                                                      \
        using EPlatformError::EPlatformError;                                                      \
    }

VZI_DECLARE_ERROR(EFOpenError);       // a file cannot be opened for reading
VZI_DECLARE_ERROR(EReadError);        // reading failed or the file ended early
VZI_DECLARE_ERROR(EInvalidGraphic);   // the bytes are no bitmap we can read
VZI_DECLARE_ERROR(EFCreateError);     // a file cannot be created (or is read-only)
VZI_DECLARE_ERROR(EWriteError);       // writing or replacing a file failed
VZI_DECLARE_ERROR(EListError);        // a list refused an operation
VZI_DECLARE_ERROR(EInvalidOperation); // an operation on an object in the wrong state
VZI_DECLARE_ERROR(EConvertError);     // a text is no number, or cannot be encoded

#undef VZI_DECLARE_ERROR

// Reading refused before the bytes: the file is no regular file (a device, a FIFO), or it is
// larger than the reader takes (Size: its size in bytes, Largest: the limit).
class ENotRegularFile : public EReadError {
  public:
    using EReadError::EReadError;
};
class EFileTooLarge : public EReadError {
  public:
    EFileTooLarge(const std::string& message, uint64_t size, uint64_t largest)
        : EReadError(message), Size(size), Largest(largest) {}
    uint64_t Size, Largest;
};
