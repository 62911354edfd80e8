#pragma once
// The program's folder in the user's data folder, for what the working
// folder or the program's folder cannot take: the persons list of a working
// folder we may not write into, and the saved files of an installed program
// (BIO/). It is $XDG_DATA_HOME/quorvel-kt/ when XDG_DATA_HOME is an absolute
// path, else $HOME/.local/share/quorvel-kt/.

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

// Whether a new file can be made in the folder (file-system bytes).
bool folderTakesFiles(const std::string& path);

// Creates the folder with every missing level (file-system bytes); true
// when it is a folder afterwards.
bool createFolders(const std::string& path);

// The folder saved files go to, as Windows-1251 text with its trailing "/":
// `preferred` (Windows-1251, with its trailing "/") when it exists or can be
// made and takes new files, else BIO/ in the user's data folder, made when
// missing; `preferred` again when that cannot be made either.
std::string outputFolderFor(std::string_view preferred);

} // namespace platform
