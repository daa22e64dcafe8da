#pragma once
// Stored paths may be Windows-style (".\DATA1", "..\PDF\", "C:\X") or POSIX-style ("/abs").
// These helpers are the only place where path text is joined.
#include <QString>

// Joins a stored path to base (default: the current working folder) and normalises it ("." and
// ".." resolved, both separator kinds accepted) into a native absolute path without a trailing
// separator. An absolute stored path ("/abs", "C:\X", "\\server\share") ignores base. A drive
// path on a system without drives keeps the drive letter as a folder name beneath the root
// ("C:\X" -> "/C:/X") so that it stays distinct from relative paths; an empty stored path gives
// base itself. Where the path does not exist as written, its components are matched without case
// against the existing files and folders (stored paths come from a system that ignores case): by
// reading the folder's names, or, in a folder of many names, by asking for each spelling a short
// name can have.
QString ResolvePath(const QString& stored, const QString& base = QString());

// While one is alive on a thread, a folder listed there to match a name without case is listed
// once: its names are kept for every later look-up in it, for a run of look-ups in folders that
// do not change meanwhile (the files a document is about to have, before any is written). The
// outermost scope keeps the names; an inner one adds nothing.
class FolderNamesScope {
public:
    FolderNamesScope();
    ~FolderNamesScope();
    FolderNamesScope(const FolderNamesScope&) = delete;
    FolderNamesScope& operator=(const FolderNamesScope&) = delete;

    struct Names;

private:
    Names* m_names = nullptr;  // owned by the outermost scope
};

// folder + separator + fileName, with exactly one separator between them; fileName may itself
// hold Windows-style separators. The result is in the folder's own style, not resolved.
QString JoinPath(const QString& folder, const QString& fileName);

// Converts '\' separators to '/' (the form Qt file APIs accept everywhere).
QString ToSlashes(const QString& path);
