// Reads one line of a command stream without ever holding more than a set
// number of its bytes: a line past the cap is skipped to its end and
// reported, so an endless line cannot take the program's memory.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace hexpop {

enum class LineRead { Line, TooLong, End };

// Reads up to the next '\n' (dropped) or the end of `in`. Line: `line`
// holds the line. TooLong: the line held more than `cap` bytes; they were
// read and dropped, and `line` is empty. End: nothing was left to read.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t cap);

}  // namespace hexpop
