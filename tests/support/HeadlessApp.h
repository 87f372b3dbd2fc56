#pragma once

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace TestSupport {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("korvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Every log line written while it lives, whether or not the game has switched the log off.
class LogCapture {
public:
    LogCapture() {
        Engine::Logger::Instance().SetForced(true);
        Engine::Logger::Instance().SetEcho(false);
        _subscription =
            Engine::Logger::Instance().Listen([this](Engine::LogType type, std::string_view line) {
                _lines.push_back({type, std::string(line)});
            });
    }

    struct Line {
        Engine::LogType type;
        std::string text;
    };
    [[nodiscard]] const std::vector<Line>& Lines() const { return _lines; }
    [[nodiscard]] std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Line& line : _lines) {
            texts.push_back(line.text);
        }
        return texts;
    }
    [[nodiscard]] bool Contains(std::string_view text) const {
        return std::any_of(_lines.begin(), _lines.end(),
                           [text](const Line& l) { return l.text.find(text) != std::string::npos; });
    }
    [[nodiscard]] std::size_t CountOf(Engine::LogType type) const {
        return static_cast<std::size_t>(
            std::count_if(_lines.begin(), _lines.end(), [type](const Line& l) { return l.type == type; }));
    }
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Engine::Subscription _subscription;
};

// A headless App on a temporary data folder, stepped frame by frame.
class HeadlessAppTest : public ::testing::Test {
protected:
    // The game's random numbers start from one seed in every test, whichever ran before it in the process: a
    // run shows the same heap, the same kinds and the same bot every time.
    HeadlessAppTest() {
        Engine::Random::InitState(1);
        Restart();
    }
    // The game ends before the test's own members go, since its objects may still write to them.
    void TearDown() override { app.reset(); }

    // A new App on the same data folder, as the next launch of the game: what a process keeps for the whole
    // run starts over too.
    void Restart() {
        app.reset();
        Engine::GlyphAtlas::Instance().Reset();
        auto headless = std::make_unique<Engine::HeadlessPlatform>();
        platform = headless.get();
        Engine::AppOptions options;
        options.dataDir = dataFolder.Path();
        options.resourcesDir = resourcesFolder;
        app = std::make_unique<Engine::App>(options, std::move(headless));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app->Step();
        }
    }

    Engine::World& World() { return app->GetWorld(); }

    TempFolder dataFolder;
    std::filesystem::path resourcesFolder = KORVANE_RESOURCES_DIR; // the packaged resources the App sees
    LogCapture log;
    Engine::HeadlessPlatform* platform = nullptr;
    std::unique_ptr<Engine::App> app;
};

} // namespace TestSupport
