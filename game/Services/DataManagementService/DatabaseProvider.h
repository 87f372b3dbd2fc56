#pragma once

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/SaveFailureNotice.h"
#include "engine/resources/Resources.h"
#include "game/Services/DataManagementService/DatabaseSchema.h"
#include "game/Services/DataManagementService/DatabaseVariables.h"
#include "game/Services/DataManagementService/FileSerializer.h"
#include "game/Services/DataManagementService/IDatabaseService.h"
#include "game/Services/DataManagementService/TemplateSource.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>

namespace Services::DataManagementService {

// Owns one database and its file. Loading reads the file, or builds the defaults (or, for a database that
// ships with the game, copies the packaged template first, and copies it again when a release ships another
// one). Saving replaces the file whole and atomically and keeps the previous file as a backup. A file that
// cannot be read or bound is set aside, never lost: the progress then comes from the backup, the
// configuration from the packaged template again. A load that fails leaves the database, and every list
// bound to it, as it was. A save that cannot be written is told once and tried again by the next save.
template <class T>
class DatabaseProvider : public IDatabaseService {
public:
    ~DatabaseProvider() override = default;

    [[nodiscard]] T& Database() const { return *_database; }
    [[nodiscard]] ContainerList& Containers() override { return _database->dataContainers; }
    // True when the database could not be had at all (a broken install): the game should say so.
    [[nodiscard]] bool IsBroken() const { return _isBroken; }

    void Load() override;
    void Save() override;

    [[nodiscard]] std::filesystem::path FilePath() const {
        return std::filesystem::path(SAVING_DATABASE_PATH()) / (FileName() + ".bytes");
    }
    [[nodiscard]] std::filesystem::path BackupPath() const { return FilePath().string() + ".bak"; }
    // The record of the packaged template a copy came from (databases loaded from a template only).
    [[nodiscard]] TemplateSource Source() const { return TemplateSource(FilePath()); }

protected:
    [[nodiscard]] virtual std::string FileName() const { return "Database"; }
    [[nodiscard]] virtual std::string SAVING_DATABASE_PATH() const {
        return DatabaseVariables::SavePaths::DATABASE_SAVEPATH();
    }
    [[nodiscard]] virtual bool IsLoadingFromTemplate() const = 0;
    virtual void AdditionalSave() {}
    virtual void AdditionalLoad() {}
    // Binds the lists of Database(). It throws before it changes anything, or changes everything.
    virtual void InitAfterLoad() {}

    std::unique_ptr<T> _database = std::make_unique<T>();

private:
    using Packaged = std::shared_ptr<const Engine::TextAsset>;

    void EnsureFolder() const;
    void RemoveStaleTemporaries() const;
    // Makes `candidate` the database when it binds; otherwise everything stays as it was.
    bool Adopt(std::unique_ptr<T> candidate, const std::string& from);
    std::unique_ptr<T> TryRead(const std::filesystem::path& path) const;
    std::unique_ptr<T> Decode(std::span<const std::byte> bytes, const std::string& from) const;
    void SetAside(const std::filesystem::path& path) const;
    bool IsCopyOf(const Packaged& packaged, const std::filesystem::path& path) const;
    void LoadFromTemplate(const std::filesystem::path& path, const Packaged& packaged);
    tl::expected<void, std::string> KeepBackup(const std::filesystem::path& path) const;

    bool _isBroken = false;
};

template <class T>
void DatabaseProvider<T>::Load() {
    EnsureFolder();
    RemoveStaleTemporaries();
    const std::filesystem::path path = FilePath();
    const Packaged packaged =
        IsLoadingFromTemplate() ? Engine::Resources::Load<Engine::TextAsset>(FileName()) : nullptr;
    if (std::filesystem::exists(path)) {
        if (IsLoadingFromTemplate() && !IsCopyOf(packaged, path)) {
            Engine::Debug::Log("The packaged " + FileName() + " differs from the copy in the data folder, " +
                               "which is made again");
            LoadFromTemplate(path, packaged);
            return;
        }
        Engine::Debug::Log("<color=green>Load " + FileName() + "</color>");
        if (Adopt(TryRead(path), path.string())) {
            return;
        }
        SetAside(path);
        if (!IsLoadingFromTemplate() && std::filesystem::exists(BackupPath()) &&
            Adopt(TryRead(BackupPath()), BackupPath().string())) {
            Engine::Debug::LogWarning("Restored " + FileName() + " from its backup");
            return;
        }
    }
    if (IsLoadingFromTemplate()) {
        LoadFromTemplate(path, packaged);
        return;
    }
    Engine::Debug::Log("<color=green>Create new " + FileName() + "</color>");
    Adopt(std::make_unique<T>(), "the defaults");
}

template <class T>
void DatabaseProvider<T>::Save() {
    const std::filesystem::path path = FilePath();
    EnsureFolder();
    const auto backup = KeepBackup(path);
    try {
        FileSerializer::WriteToBinaryFile(path, *_database, false);
    } catch (const std::exception& error) {
        Engine::SaveFailureNotice::Instance().Failed(path, error.what());
        return;
    }
    Engine::SaveFailureNotice::Instance().Succeeded(path);
    if (!backup) {
        Engine::Debug::LogWarning("No backup of " + path.string() + ": " + backup.error());
    }
    AdditionalSave();
    Engine::Debug::Log("<color=green>Save " + FileName() + "</color>");
}

// A folder that cannot be made shows when something is written to it; loading goes on without it.
template <class T>
void DatabaseProvider<T>::EnsureFolder() const {
    std::error_code error;
    std::filesystem::create_directories(SAVING_DATABASE_PATH(), error);
}

// What an earlier run left half written when it died is of no use to anyone.
template <class T>
void DatabaseProvider<T>::RemoveStaleTemporaries() const {
    Engine::RemoveStaleTemporaries(FilePath());
    Engine::RemoveStaleTemporaries(BackupPath());
    Engine::RemoveStaleTemporaries(Source().Path());
}

template <class T>
bool DatabaseProvider<T>::Adopt(std::unique_ptr<T> candidate, const std::string& from) {
    if (!candidate) {
        return false;
    }
    std::unique_ptr<T> previous = std::exchange(_database, std::move(candidate));
    try {
        AdditionalLoad();
        InitAfterLoad();
        return true;
    } catch (const std::exception& error) {
        _database = std::move(previous);
        Engine::Debug::LogError("Cannot use " + from + ": " + error.what());
        return false;
    }
}

template <class T>
std::unique_ptr<T> DatabaseProvider<T>::TryRead(const std::filesystem::path& path) const {
    try {
        return FileSerializer::ReadFromBinaryFile<T>(path);
    } catch (const std::exception& error) {
        Engine::Debug::LogError("Cannot read " + path.string() + ": " + error.what());
        return nullptr;
    }
}

template <class T>
std::unique_ptr<T> DatabaseProvider<T>::Decode(std::span<const std::byte> bytes,
                                               const std::string& from) const {
    auto decoded = DatabaseSchema().Read<T>(bytes);
    if (!decoded) {
        Engine::Debug::LogError("Cannot read " + from + ": " + decoded.error().message + " (at byte " +
                                std::to_string(decoded.error().offset) + ")");
        return nullptr;
    }
    return std::make_unique<T>(std::move(*decoded));
}

// The damaged file stays for inspection under a name no later damage overwrites.
template <class T>
void DatabaseProvider<T>::SetAside(const std::filesystem::path& path) const {
    std::filesystem::path aside = path.string() + ".corrupt";
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = path.string() + ".corrupt-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        Engine::Debug::LogError("Cannot set aside " + path.string() + ": " + error.message());
    } else {
        Engine::Debug::LogError("Set aside the unreadable " + path.filename().string() + " as " +
                                aside.filename().string());
    }
}

// Without a package to compare with, the copy is all there is. A copy made before records were kept is
// told by its own bytes, and recorded from then on.
template <class T>
bool DatabaseProvider<T>::IsCopyOf(const Packaged& packaged, const std::filesystem::path& path) const {
    if (!packaged) {
        return true;
    }
    const std::string hash = TemplateSource::HashOf(packaged->Bytes());
    if (const auto recorded = Source().Recorded()) {
        return *recorded == hash;
    }
    const auto copy = Engine::ReadFile(path);
    if (!copy || TemplateSource::HashOf(*copy) != hash) {
        return false;
    }
    (void)Source().Record(hash); // without it, the next start compares the bytes again
    return true;
}

// The package is checked before it replaces anything: a copy is made only of tables that bind. When the
// copy cannot be written (a full disk), the game plays from the package itself and says so once.
template <class T>
void DatabaseProvider<T>::LoadFromTemplate(const std::filesystem::path& path, const Packaged& packaged) {
    if (!packaged) {
        _isBroken = true;
        Engine::Debug::LogError("The packaged " + FileName() +
                                " is missing: the game is installed incompletely");
        return;
    }
    Engine::Debug::Log("Found file " + FileName() + " True");
    const std::span<const std::byte> bytes = packaged->Bytes();
    const std::string from = "the packaged " + FileName();
    if (!Adopt(Decode(bytes, from), from)) {
        _isBroken = true;
        Engine::Debug::LogError("The packaged " + FileName() +
                                " cannot be read: the game is installed incompletely");
        return;
    }
    auto& notice = Engine::SaveFailureNotice::Instance();
    if (auto written = Engine::WriteFileAtomically(path, bytes); !written) {
        notice.Failed(path, written.error());
        return;
    }
    notice.Succeeded(path);
    Engine::Debug::Log("File template written to hd");
    // After the copy: a copy without its record is compared again, never taken for another release's.
    if (auto recorded = Source().Record(TemplateSource::HashOf(bytes)); recorded) {
        notice.Succeeded(Source().Path());
    } else {
        notice.Failed(Source().Path(), recorded.error());
    }
}

template <class T>
tl::expected<void, std::string> DatabaseProvider<T>::KeepBackup(const std::filesystem::path& path) const {
    if (!std::filesystem::exists(path)) {
        return {};
    }
    const auto previous = Engine::ReadFile(path);
    if (!previous) {
        return tl::unexpected(previous.error());
    }
    return Engine::WriteFileAtomically(BackupPath(), std::span<const std::byte>(*previous));
}

} // namespace Services::DataManagementService
