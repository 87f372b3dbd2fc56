#pragma once

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/Services/DataManagementService/DatabaseVariables.h"
#include "game/Services/DataManagementService/FileSerializer.h"
#include "game/Services/DataManagementService/IDatabaseService.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Services::DataManagementService {

// Owns one database and its file. Loading reads the file, or builds the defaults (or, for a database that
// ships with the game, copies the packaged template first). Saving replaces the file whole and atomically
// and keeps the previous file as a backup. A file that cannot be read is set aside, never lost: the
// progress then comes from the backup, the configuration from the packaged template again.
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

protected:
    [[nodiscard]] virtual std::string FileName() const { return "Database"; }
    [[nodiscard]] virtual std::string SAVING_DATABASE_PATH() const {
        return DatabaseVariables::SavePaths::DATABASE_SAVEPATH();
    }
    [[nodiscard]] virtual bool IsLoadingFromTemplate() const = 0;
    virtual void AdditionalSave() {}
    virtual void AdditionalLoad() {}
    virtual void InitAfterLoad() {}

    std::unique_ptr<T> _database = std::make_unique<T>();

private:
    void EnsureFolder() const { std::filesystem::create_directories(SAVING_DATABASE_PATH()); }
    bool TryRead(const std::filesystem::path& path);
    void SetAside(const std::filesystem::path& path) const;
    void LoadFromTemplate(const std::filesystem::path& path);
    void KeepBackup(const std::filesystem::path& path) const;

    bool _isBroken = false;
};

template <class T>
void DatabaseProvider<T>::Load() {
    EnsureFolder();
    const std::filesystem::path path = FilePath();
    if (std::filesystem::exists(path)) {
        Engine::Debug::Log("<color=green>Load " + FileName() + "</color>");
        if (TryRead(path)) {
            AdditionalLoad();
            InitAfterLoad();
            return;
        }
        SetAside(path);
        if (!IsLoadingFromTemplate() && std::filesystem::exists(BackupPath()) && TryRead(BackupPath())) {
            Engine::Debug::LogWarning("Restored " + FileName() + " from its backup");
            AdditionalLoad();
            InitAfterLoad();
            return;
        }
    }
    _database = std::make_unique<T>();
    if (IsLoadingFromTemplate()) {
        LoadFromTemplate(path);
    } else {
        Engine::Debug::Log("<color=green>Create new " + FileName() + "</color>");
    }
    AdditionalLoad();
    InitAfterLoad();
}

template <class T>
void DatabaseProvider<T>::Save() {
    EnsureFolder();
    const std::filesystem::path path = FilePath();
    KeepBackup(path);
    FileSerializer::WriteToBinaryFile(path, *_database, false);
    AdditionalSave();
    Engine::Debug::Log("<color=green>Save " + FileName() + "</color>");
}

template <class T>
bool DatabaseProvider<T>::TryRead(const std::filesystem::path& path) {
    try {
        _database = FileSerializer::ReadFromBinaryFile<T>(path);
        return true;
    } catch (const std::exception& error) {
        Engine::Debug::LogError("Cannot read " + path.string() + ": " + error.what());
        return false;
    }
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

template <class T>
void DatabaseProvider<T>::LoadFromTemplate(const std::filesystem::path& path) {
    const auto packaged = Engine::Resources::Load<Engine::TextAsset>(FileName());
    if (!packaged) {
        _isBroken = true;
        Engine::Debug::LogError("The packaged " + FileName() +
                                " is missing: the game is installed incompletely");
        return;
    }
    Engine::Debug::Log("Found file " + FileName() + " True");
    if (auto written = Engine::WriteFileAtomically(path, packaged->Bytes()); !written) {
        throw std::runtime_error(written.error());
    }
    Engine::Debug::Log("File template written to hd");
    if (!TryRead(path)) {
        _isBroken = true;
        _database = std::make_unique<T>();
        Engine::Debug::LogError("The packaged " + FileName() +
                                " cannot be read: the game is installed incompletely");
    }
}

template <class T>
void DatabaseProvider<T>::KeepBackup(const std::filesystem::path& path) const {
    if (!std::filesystem::exists(path)) {
        return;
    }
    const auto previous = Engine::ReadFile(path);
    if (!previous) {
        Engine::Debug::LogWarning("No backup of " + path.string() + ": " + previous.error());
        return;
    }
    if (auto kept = Engine::WriteFileAtomically(BackupPath(), std::span<const std::byte>(*previous)); !kept) {
        Engine::Debug::LogWarning("No backup of " + path.string() + ": " + kept.error());
    }
}

} // namespace Services::DataManagementService
