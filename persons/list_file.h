#pragma once
// The list file "Quorvel.lst": the three periods and the persons list in a
// compressed container (persons/container.h), read once at start-up and
// written once when the main window is released.
//
// The list text: line 1 holds the periods joined by "^", each written
// without padding and with its own decimals; every further line one
// person, name "^" dd.mm.yyyy; lines separated by CR LF, none after the
// last.
//
// Whatever a file holds after our save reads back as the same periods and
// persons, provided the names came from ADDNAME (storableName) or from
// reading a list file, which are the only ways into ANAMEDATE. The layout
// cannot hold a name with "^" or CR LF, an empty name with a date, or a
// year below 100 (toDate reads two-digit years as 19xx).

#include <string>
#include <string_view>
#include <vector>

#include "persons/persons.h"

namespace qvkt {

inline constexpr const char* kListFileName = "Quorvel.lst";  // in the current working folder

// The periods without a list file: 7 decimals each.
inline constexpr std::string_view kDefaultPeriodTexts[3] = {"28.4261250", "33.1638120",
                                                            "23.6884370"};
CyclePeriods defaultPeriods();

struct ListContents {
    CyclePeriods periods;
    std::vector<PersonEntry> persons;
};

// The list text of the periods and persons, byte for byte. An entry with an
// empty name and the empty date, which only an empty or "^"-only line of a
// damaged file gives, is written as an empty line, which reads back as such
// an entry.
std::string listText(const CyclePeriods& periods, const std::vector<PersonEntry>& persons);

// Reads a list text: lines split at every CR LF (empty ones included),
// tokens cut at "^" with empty pieces skipped; periods from tokens 1 to 3 of
// line 1 (missing ones are 0), one person per further line with token 1 as
// its name, unchanged, and token 2 through toDate.
ListContents readListText(std::string_view text);

// Reads a list file: no file (or a folder of that name) gives the default
// periods and no persons; otherwise all its bytes (none when it cannot be
// read) through SX_STRDECOMPRESS and readListText. A container whose header
// cannot be allocated throws platform::RuntimeError, as the start-up must
// stop then.
ListContents readListFile(const std::string& path = kListFileName);

// The start-up read: NPERPSY, NPERINT, NPERPHY from the file, and its
// persons appended to ANAMEDATE (empty before). Shows nothing.
void LOADNAMES(const std::string& path = kListFileName);

// Replaces the file's whole content by `bytes`: they go to a new file in
// the same folder, are flushed to the disk and renamed over `path`, so the
// old content stays whole until the new one is complete. An existing file
// keeps its permission bits; a symbolic link is followed and its target
// replaced. A file we may not write is left as it is; when no new file can
// be made beside it (a folder we may not write into), an existing file we
// may write is truncated and written in place. False when anything failed;
// the old file is then untouched (but for a failed write in place) and no
// temporary file is left.
bool replaceFile(const std::string& path, const std::string& bytes);

// The main window's release handler: writes the list file from the period
// fields (`fields`, as read from txtPsy, txtInt, txtPhy) when LSAVEP is set,
// else from NPERPSY, NPERINT, NPERPHY, and from ANAMEDATE. Shows nothing;
// false when the file could not be written.
bool SAVENAME(const CyclePeriods& fields, const std::string& path = kListFileName);

} // namespace qvkt
