/*
 * Takes bytes straight from the stream's buffer until a newline or the end, storing no more than
 * the cap.
 */
#include "sim/LineReader.h"

#include <istream>
#include <streambuf>

namespace hexpop {

LineRead ReadLine(std::istream& in, std::string& line, std::size_t cap) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) return LineRead::End;
    using Traits = std::streambuf::traits_type;
    bool tooLong = false;
    // Tells an empty line, which is still a Line, from a stream with nothing left.
    bool any = false;
    for (;;) {
        const Traits::int_type c = buffer->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(std::ios::eofbit);
            if (!any) return LineRead::End;
            break;
        }
        any = true;
        if (Traits::to_char_type(c) == '\n') break;
        if (tooLong) continue;
        // With a cap of 4, "abcd" is returned whole; the fifth byte of "abcde" makes it TooLong.
        if (line.size() == cap) {
            tooLong = true;
            line.clear();
            line.shrink_to_fit();
            continue;
        }
        line.push_back(Traits::to_char_type(c));
    }
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

}  // namespace hexpop
