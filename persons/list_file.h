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

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persons/persons.h"

namespace qvkt {

inline constexpr const char* kListFileName = "Quorvel.lst";  // in the current working folder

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

// Why a list file could not be read or written.
enum class FileFault {
    None,
    NotRegular,      // the path (after links) is a device, FIFO, socket, folder or dangling link
    System,          // a system call failed; `error` holds its errno
    TooManyPersons,  // more persons than the name lists can hold (kMaxPersons)
};

struct FileOutcome {
    FileFault fault = FileFault::None;
    int error = 0;  // errno, for FileFault::System

    explicit operator bool() const { return fault == FileFault::None; }
};

// The reason in a sentence's words, Windows-1251 ("нет прав на запись").
std::string faultText(const FileOutcome& outcome);

// The most persons a list may hold: a million persons, their persons list
// and the one set of entries both name lists show, already take the
// program some 110 MB. A longer list is refused at start-up.
inline constexpr std::size_t kMaxPersons = 1'000'000;

// Reads a list file: no file gives the default periods and no persons;
// otherwise all its bytes through SX_STRDECOMPRESS and readListText. Only a
// regular file is read, opened without blocking: anything else at the path
// (a folder, a FIFO, a device) and a file that cannot be read give the
// empty text, as any unreadable list does. A container whose header cannot
// be allocated throws platform::RuntimeError, as the start-up must stop
// then.
struct ListRead {
    bool found = false;      // something is at the path
    FileOutcome outcome;     // why its bytes could not be used
    std::size_t lines = 0;   // FileFault::TooManyPersons: the person lines the text holds
    ListContents contents;   // empty persons and zero periods unless read
};
ListRead readList(const std::string& path);
ListContents readListFile(const std::string& path = kListFileName);

// What stood at a list's path, as far as deciding between a file and the
// copy made over it goes: nothing (or a folder), something that cannot be
// read, or the bytes of a file by their size and checksum. The time of a
// file is no part of it: a file copied or touched with its bytes unchanged
// is the same list, and a clock cannot make one newer than it is.
struct FileMark {
    enum class State { None, Unreadable, Bytes };
    State state = State::None;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;

    friend bool operator==(const FileMark&, const FileMark&) = default;
};
FileMark markOf(std::string_view bytes);
// Reads the path's bytes for it.
FileMark markOfFile(const std::string& path);

// Where the list is kept: "Quorvel.lst" in the working folder, and the
// user's data folder's copy of it for that folder alone, which holds the
// list while the working folder cannot. Paths in the file system's own
// bytes.
//
// Beside the copy, in "<copy>.base", lies what the working folder's file
// was when the run that wrote the copy read its list, with the copy's own
// mark. A start reads the copy while the working folder's file is still
// that file and the working folder's file once it has changed (someone
// edited or replaced it). A copy without that record, or whose record
// belongs to other bytes, is decided by time as before: the newer of the
// two, where a working folder's file dated in the future is never newer.
struct ListPlaces {
    std::string file = kListFileName;
    std::string fallback;  // the data folder's copy for this working folder; empty: none
    FileMark base;         // the working folder's file as the run's load found it (ListLoad)
};

// The copy's record: "<copy>.base".
std::string baseRecordPath(const std::string& fallback);

// Whether a save can replace `path` whole: it is missing or a regular file
// we may read and write, and its folder (after links) takes new files.
bool placeTakesList(const std::string& path);

// The start-up read: NPERPSY, NPERINT, NPERPHY from the file, and its
// persons appended to ANAMEDATE (empty before). Shows nothing.
void LOADNAMES(const std::string& path = kListFileName);

// The start-up read from the list's places: the newer of the working
// folder's file and the data folder's copy (the working folder's when both
// are as new), the one there is, or none. A refused list (too many persons)
// leaves ANAMEDATE empty and the periods at their defaults; the start-up
// then shows loadNotice and ends, and the file stays as it is.
struct ListLoad {
    std::string path;  // the file read; empty when there was none
    ListRead read;     // without its contents, which went to the program-wide state
    FileMark base;     // the working folder's file as found: ListPlaces::base of the run's save
    bool refused() const { return read.outcome.fault == FileFault::TooManyPersons; }
};
ListLoad LOADNAMES(const ListPlaces& places);
// What the start-up must tell of a load, Windows-1251; empty when nothing.
std::string loadNotice(const ListLoad& load);

// Replaces the file's whole content by `bytes` through the platform's one
// whole-file replace (platform/base/file_replace.h): the old content stays
// whole until the new one is complete, a killed save's temporary file goes
// at the next save, links are followed where the kernel would follow them,
// and nothing but a regular file we may write is replaced.
FileOutcome replaceFile(const std::string& path, const std::string& bytes);

// The main window's release handler: writes the list file from the period
// fields (`fields`, as read from txtPsy, txtInt, txtPhy) when LSAVEP is set,
// else from NPERPSY, NPERINT, NPERPHY, and from ANAMEDATE. Shows nothing;
// false when the file could not be written.
bool SAVENAME(const CyclePeriods& fields, const std::string& path = kListFileName);

// The same into the list's places: the working folder's file when a save
// can replace it, and the data folder's copy and its record are removed
// then; else (or when that save fails) the copy, whose folder is made when
// missing, with its record of places.base.
struct ListSave {
    std::string path;          // where the list went; empty when nowhere
    FileOutcome file;          // the working folder's save (NotRegular etc. when not tried)
    FileOutcome fallback;      // the data folder's save, when tried
    bool fileTried = false;    // the working folder's place looked able to take the list
    bool folderGone = false;   // the working folder is no longer there (removed, renamed)
    FileMark written;          // the bytes written, wherever they went
};
ListSave SAVENAME(const CyclePeriods& fields, const ListPlaces& places);
// What the end of the run must tell of a save, Windows-1251; empty when the
// list went where it belongs: the working folder, or the copy of a working
// folder that cannot take it. A working folder gone during the run is told
// with where the list went instead.
std::string saveNotice(const ListSave& save, const ListPlaces& places);

} // namespace qvkt
