#pragma once
#include <filesystem>
#include <string>

namespace Ink {

/// The local settings store: typed int, float and text values by key, kept in memory and written
/// as one file in the data folder by Save. Each key holds one kind; a typed get of a key that holds
/// another kind returns the default. Loads lazily on first use. Main thread only; nothing throws.
class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "prefs.json";

    /// The int under key; defaultValue when missing or of another kind.
    static int GetInt(const std::string& key, int defaultValue = 0);
    /// Stores value under key in memory (replacing any kind); Save writes it.
    static void SetInt(const std::string& key, int value);
    /// The float under key; defaultValue when missing or of another kind.
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    /// Stores value under key in memory; non-finite values are kept as they are.
    static void SetFloat(const std::string& key, float value);
    /// The text under key; defaultValue when missing or of another kind.
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    /// Stores the text (UTF-8; invalid bytes are written as U+FFFD) under key in memory.
    static void SetString(const std::string& key, const std::string& value);

    /// True when key holds a value of any kind.
    static bool HasKey(const std::string& key);
    /// Removes key from memory; Save writes the removal.
    static void DeleteKey(const std::string& key);
    /// Removes every key from memory; Save writes the removal.
    static void DeleteAll();

    /// Writes the file atomically when anything changed since the last write. False (one error line,
    /// previous file kept, changes still pending) when the write fails; false without a line when
    /// the file is in the data folder and DataFolder::Writable() already reported it unwritable.
    /// Does nothing, returning true, while saving is disabled.
    static bool Save();

    /// Replaces the in-memory store with the content of file, which later Saves write, and locks the
    /// file's folder. A missing file gives an empty store. An entry that cannot be read (of the
    /// wrong kind, holding a syntax fault, nesting too deep) is reported and kept in the file under
    /// "unreadable", as its text when it does not parse, while every other entry loads; a text from
    /// which nothing can be read is renamed aside (numbered, the newest few kept) and gives an empty store. A file that
    /// cannot be opened or is not a regular file, or a folder another process has locked, disables
    /// saving (one warning) so nothing replaces it. False when anything could not be read.
    static bool Load(const std::filesystem::path& file);
    /// Like Load, but the file is never moved, locked or written: a missing file gives an empty
    /// store; one that cannot be opened or is no JSON object gives an empty store, false and the
    /// problem; unreadable entries are reported and skipped; a syntax fault gives the entries read
    /// around it, false and the fault. Save then refuses.
    static bool LoadReadOnly(const std::filesystem::path& file, std::string& problem);
    /// True when this process must not write the file (see Load).
    static bool SavingDisabled();
    /// Takes the settings file's folder lock when it is not held yet (the folder must exist). False
    /// when another instance holds it, or the store is read-only: writers of other files in the data
    /// folder then write nothing.
    static bool HoldFolderLock();
    /// Forgets the in-memory store and the file (tests); the next use loads DataFolder::Path()/FILE_NAME.
    static void Reset();
    /// The file Save writes (resolved on first use).
    static std::filesystem::path FilePath();
};

}  // namespace Ink
