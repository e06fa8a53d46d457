#pragma once
// The one place a content file's name becomes a path. Names are relative to the content folder and written
// with '/'; a name never leads out of the folder, whoever wrote it (a table cell, a help page, a map).
#include <string>

namespace yoi::platform {

// "" when name is a path inside the content folder, else why not: empty, absolute, with a ".." step, or
// with a backslash or NUL byte.
std::string contentNameProblem(const std::string& name);

// dir + "/" + name, or "" when name would lead out of the folder.
std::string contentFile(const std::string& dir, const std::string& name);

}  // namespace yoi::platform
