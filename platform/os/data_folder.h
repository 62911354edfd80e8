#pragma once
// The program's folder in the user's data folder, for what the working
// folder or the program's folder cannot or should not take: the persons
// list of a working folder while that folder cannot take it (one copy per
// working folder), and the saved files (BIO/) and the error log of an
// installed program. It is $XDG_DATA_HOME/quorvel-kt/ when XDG_DATA_HOME is
// an absolute path, else $HOME/.local/share/quorvel-kt/.

#include <string>
#include <string_view>

namespace platform {

// The folder with its trailing "/", in the file system's own bytes, for the
// program's code that opens files with the system's calls; empty when
// neither variable gives one. Nothing is created.
std::string userDataFolder();

// A file of that name in it (file-system bytes); empty when there is no
// data folder.
std::string userDataFile(std::string_view name);

// The name a folder's own files take in the data folder: the letters,
// digits, "-" and "_" of its last name (each other byte as "_", at most 40
// bytes), "-", and the 16 hexadecimal digits of the 64-bit FNV-1a hash of
// its whole absolute path ("work-1f0c…"). The same folder always gives the
// same key, whatever bytes its path holds; two folders practically never
// one.
std::string folderKey(std::string_view absolutePath);

// The current working folder's physical absolute path (file-system bytes);
// empty when it has no path left (removed, or out of reach).
std::string workingFolder();

// The data folder's copy of the list of a folder given by its absolute
// path, "lists/<folderKey>.lst" (file-system bytes); empty without a data
// folder or a folder.
std::string listCopyOf(const std::string& folder);

// The copy of the current working folder's list: listCopyOf(workingFolder()).
std::string workingFolderListCopy();

// Whether a new file can be made in the folder (file-system bytes).
bool folderTakesFiles(const std::string& path);

// Creates the folder with every missing level (file-system bytes); true
// when it is a folder afterwards.
bool createFolders(const std::string& path);

// Whether the program's folder (Windows-1251) is that of an installed
// program: a folder named "bin" with "../share/quorvel-kt/" beside it. An
// installed program writes nothing under its prefix; a program in its
// build tree or in a folder of its own keeps its files beside it.
bool installedProgramFolder(std::string_view programFolder);

// The folder saved files go to, as Windows-1251 text with its trailing "/".
// For an installed program: BIO/ in the user's data folder, made when
// missing. Otherwise, or without a data folder: `preferred` (Windows-1251,
// with its trailing "/") when it exists or can be made and takes new files,
// else the data folder's BIO/; `preferred` again when that cannot be made
// either.
std::string outputFolderFor(std::string_view preferred, bool installed = false);

} // namespace platform
