#pragma once
// The file side of the key-value store: whether it may be written, and moving an unreadable one
// aside so a new store can take its place without losing the old bytes.
#include <string>

namespace ve {

/// True when path names a folder (or anything else that is not a regular file) rather than a file.
bool isNotAFile(const std::string& path);
/// True when an existing file at path, or the folder it would be made in, cannot be written.
bool isReadOnlyPlace(const std::string& path);
/// A second name (hard link) for the store's journal while the store is checked: SQLite deletes a
/// journal it cannot use, and a damaged store is kept with the journal it had. "" when there is none.
std::string holdJournal(const std::string& path);
/// Removes the second name again (the journal itself stays as SQLite left it).
void releaseJournal(const std::string& held);
/// Renames path, with its journal files, to a time-stamped name in the same folder
/// ("userdata-damaged-20261223-162800.sqlite"); a held journal that SQLite has since deleted comes
/// back beside the copy. The new path, or "" (with why in error) when not moved.
std::string setStoreAside(const std::string& path, const std::string& heldJournal, std::string& error);

}  // namespace ve
