#include "lang/screen_format.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Copies the number starting at format[i], held to `largest`, and moves i past it.
void CopyNumberAtMost(std::string_view format, std::size_t& i, std::size_t largest, std::string& out) {
    const std::size_t start = i;
    while (i < format.size() && IsDigit(format[i])) ++i;
    const std::string_view digits = format.substr(start, i - start);
    const std::string bound = std::to_string(largest);
    // Compared as decimals: a width too long for any integer type is still only too long.
    const bool tooLarge = digits.size() > bound.size() || (digits.size() == bound.size() && digits > bound);
    out += tooLarge ? bound : std::string(digits);
}

// The format with every width and precision written in it at most `largest`.
std::string Bounded(std::string_view format, std::size_t largest) {
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i++];
        out += c;
        if (c != '%') continue;
        if (i < format.size() && format[i] == '%') {
            out += format[i++];
            continue;
        }
        // An argument's number ("%2$s") is no width: it goes over as written.
        std::size_t digitsEnd = i;
        while (digitsEnd < format.size() && IsDigit(format[digitsEnd])) ++digitsEnd;
        if (digitsEnd < format.size() && format[digitsEnd] == '$') {
            out.append(format.substr(i, digitsEnd + 1 - i));
            i = digitsEnd + 1;
        }
        while (i < format.size() && std::string_view("-+ #0'").find(format[i]) != std::string_view::npos) out += format[i++];
        CopyNumberAtMost(format, i, largest, out);
        if (i < format.size() && format[i] == '.') {
            out += format[i++];
            CopyNumberAtMost(format, i, largest, out);
        }
        // The length and the conversion letter go over with the text that follows.
    }
    return out;
}

}  // namespace

void FormatForScreen(char* out, std::size_t size, const char* format, ...) {
    if (size == 0) return;
    const std::string bounded = Bounded(format, size);
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(out, size, bounded.c_str(), arguments);
    va_end(arguments);
}
