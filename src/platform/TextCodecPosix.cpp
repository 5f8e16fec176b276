#include "platform/TextCodec.h"

#include "platform/Errors.h"

#include <cerrno>
#include <iconv.h>

namespace {

class TIconv {
  public:
    TIconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw EConvertError(std::string("No conversion from ") + from + " to " + to);
    }
    ~TIconv() { iconv_close(handle_); }
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;

    std::string Convert(const std::string& input, const char* what) {
        // Room for Shift-JIS pairs as UTF-8 (three bytes for two); more is made when it is short.
        std::string output(input.size() + input.size() / 2 + 16, '\0');
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        size_t done = 0;
        while (inLeft > 0) {
            char* out = output.data() + done;
            size_t outLeft = output.size() - done;
            const size_t rc = iconv(handle_, &in, &inLeft, &out, &outLeft);
            done = output.size() - outLeft;
            if (rc != static_cast<size_t>(-1)) break;
            if (errno != E2BIG) throw EConvertError(what);
            output.resize(output.size() * 2);
        }
        // A shift state or an incomplete sequence at the end is no valid text either.
        char* out = output.data() + done;
        size_t outLeft = output.size() - done;
        if (iconv(handle_, nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1))
            throw EConvertError(what);
        output.resize(output.size() - outLeft);
        return output;
    }

    // How many bytes from the start convert before the first that does not; the output goes
    // through one small buffer, so a list of 250 MB costs no more than its bytes.
    size_t ConvertibleLength(const std::string& input) {
        char buffer[65536];
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            if (iconv(handle_, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) ||
                errno != E2BIG)
                break;
        }
        return input.size() - inLeft;
    }

  private:
    iconv_t handle_;
};

} // namespace

std::string Cp932ToUtf8(const std::string& bytes) {
    return TIconv("UTF-8", "CP932").Convert(bytes, "The text is no valid Shift-JIS");
}

std::string Utf8ToCp932(const std::string& text) {
    const char* const what = "The text holds a character Shift-JIS cannot hold";
    std::string bytes = TIconv("CP932", "UTF-8").Convert(text, what);
    // iconv takes some characters one way only ("¢" becomes the code of "￠"); such a name would
    // read back as another file, so it counts as one Shift-JIS cannot hold.
    if (Cp932ToUtf8(bytes) != text) throw EConvertError(what);
    return bytes;
}

size_t Cp932ReadableLength(const std::string& bytes) {
    return TIconv("UTF-8", "CP932").ConvertibleLength(bytes);
}
