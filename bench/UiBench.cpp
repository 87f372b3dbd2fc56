// The headless cost of a frame of UI: laying out and gathering a full-screen screen of 100 elements built
// from the look (25 cards, 25 icons, 25 labels, 25 buttons) and batching its quads, against a bare loop that
// writes the same number of rects, already laid out, into a draw list. And the level map's screen, its 108
// level buttons scrolled a little further each frame, against that screen: culling the rows outside the
// view keeps the map's frame near one screenful.
#include "app/SizedHeadlessPlatform.h"
#include "bench/BenchRatios.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/OverlayBatcher.h"
#include "engine/render/RenderList.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Content/Lobby/LevelMapTemplate.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/CardBuilder.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/ScreenBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "game/Factory/MenuFactory.h"
#include "game/UILogic/LevelButton.h"
#include "game/UILogic/LevelMap.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace Content::Look;

constexpr int Width = 1080;
constexpr int Height = 1920;
constexpr int Columns = 5;
constexpr int Rows = 20;

// A cell of a 5 x 20 grid over the whole canvas.
void PlaceInGrid(Engine::RectTransform& rect, int index) {
    const float column = static_cast<float>(index % Columns);
    const float row = static_cast<float>(index / Columns);
    rect.SetAnchorMin({column / Columns, 1.0F - (row + 1.0F) / Rows});
    rect.SetAnchorMax({(column + 1.0F) / Columns, 1.0F - row / Rows});
    rect.SetOffsetMin({6.0F, 6.0F});
    rect.SetOffsetMax({-6.0F, -6.0F});
}

class Screen {
public:
    Screen() {
        Engine::AppOptions options;
        options.dataDir =
            std::filesystem::temp_directory_path() / ("korvane-bench-ui-" + std::to_string(::getpid()));
        options.resourcesDir = KORVANE_RESOURCES_DIR;
        app = std::make_unique<Engine::App>(options,
                                            std::make_unique<Launcher::SizedHeadlessPlatform>(Width, Height));
        Engine::RectTransform& canvas = ScreenBuilder::Canvas("Screen");
        for (int i = 0; i < Columns * Rows; ++i) {
            PlaceInGrid(*Element(canvas, i), i);
        }
        screen = canvas.GetGameObject();
        BuildMap();
        app->Step();
        ShowMapProgress();
        Show(false);
    }
    ~Screen() {
        const std::filesystem::path folder = app->PersistentDataPath();
        app.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Shows the map or the screen of 100 elements, never both.
    void Show(bool showMap) {
        screen->SetActive(!showMap);
        map->GetGameObject().SetActive(showMap);
    }

    std::unique_ptr<Engine::App> app;
    Engine::Ref<Engine::GameObject> screen;
    Engine::Ref<UILogic::LevelMap> map;

private:
    void BuildMap() {
        Content::Lobby::RegisterLevelMapTemplate(app->GetResources());
        const Engine::Template* source =
            app->GetResources().FindTemplate(std::string(Factory::MenuFactory::LevelMapPath));
        map = app->GetResources().Instantiate(*source).GetComponent<UILogic::LevelMap>();
    }

    // As a player a fifth of the way up the map sees it: levels before completed, the current one, the rest
    // locked (as they start).
    void ShowMapProgress() {
        constexpr int Current = 24;
        for (int level = 1; level <= Current; ++level) {
            auto& button = *map->levelsParent->GetChild(static_cast<std::size_t>(level - 1))
                                .GetGameObject()
                                .GetComponent<UILogic::LevelButton>();
            if (level < Current) {
                button.SetCompletedLevel(1 + level % 3);
            } else {
                button.OpenLevel();
            }
        }
    }

    static Engine::Ref<Engine::RectTransform> Element(Engine::RectTransform& canvas, int index) {
        switch (index % 4) {
        case 0:
            return CardBuilder::Create(canvas, "Card").rect;
        case 1:
            return IconBuilder::WithCount(canvas, LookSprites::Coin, index).rect;
        case 2: {
            const auto label = LabelBuilder::Create(
                canvas, std::string("Уровень ").append(std::to_string(index)), TextRole::Body);
            return static_cast<Engine::RectTransform*>(&label->GetTransform());
        }
        default:
            return ButtonBuilder::Primary(canvas, "Play").rect;
        }
    }
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

// What a frame does once layout is settled: the quads gathered from the world and batched.
void GatherAndBatch(Screen& screen, Engine::RenderList& list, Engine::OverlayBatcher& batcher) {
    Engine::BuildRenderList(screen.app->GetWorld(), Width, Height, list);
    batcher.Build(list.overlay);
    benchmark::DoNotOptimize(batcher.Vertices().data());
    benchmark::ClobberMemory();
}

void ReportCounts(benchmark::State& state, const Engine::RenderList& list,
                  const Engine::OverlayBatcher& batcher) {
    state.counters["quads"] = static_cast<double>(list.overlay.Quads().size());
    state.counters["batches"] = static_cast<double>(batcher.Batches().size());
}

// A frame after something moved: every rect's layout is worked out again, then gathered and batched.
void BM_LayoutAndBatch(benchmark::State& state) {
    Screen& screen = TheScreen();
    Engine::RenderList list;
    Engine::OverlayBatcher batcher;
    for (auto _ : state) {
        Engine::Canvas::ForceUpdateCanvases();
        GatherAndBatch(screen, list, batcher);
    }
    ReportCounts(state, list, batcher);
}

// A frame where nothing changed: the kept layouts are reused, the quads gathered and batched again.
void BM_SteadyFrame(benchmark::State& state) {
    Screen& screen = TheScreen();
    Engine::RenderList list;
    Engine::OverlayBatcher batcher;
    for (auto _ : state) {
        GatherAndBatch(screen, list, batcher);
    }
}

// A frame of the level map while it scrolls: the list moves on (through all 108 buttons and back), every
// rect below it is laid out again, the rows in view gathered and batched. With `unculled`, every row is
// drawn as if the list did not cull.
void LevelMapFrame(benchmark::State& state, bool culled) {
    Screen& screen = TheScreen();
    screen.Show(true);
    Engine::ScrollRect& scroll = *screen.map->scrollRect;
    scroll.SetCullingMargin(culled ? Engine::ScrollRect::DefaultCullingMargin : 1e9F);
    Engine::RenderList list;
    Engine::OverlayBatcher batcher;
    float position = 0.0F;
    float step = 0.013F;
    for (auto _ : state) {
        position += step;
        if (position > 1.0F || position < 0.0F) {
            step = -step;
            position += 2.0F * step;
        }
        scroll.SetVerticalNormalizedPosition(position);
        Engine::Canvas::ForceUpdateCanvases();
        GatherAndBatch(screen, list, batcher);
    }
    ReportCounts(state, list, batcher);
    scroll.SetCullingMargin(Engine::ScrollRect::DefaultCullingMargin);
    screen.Show(false);
}

void BM_LevelMapScroll(benchmark::State& state) {
    LevelMapFrame(state, true);
}

void BM_LevelMapScrollUnculled(benchmark::State& state) {
    LevelMapFrame(state, false);
}

// The bare loop: 100 rects, already laid out, written into a reused draw list.
void BM_BareRects(benchmark::State& state) {
    std::vector<Engine::Rect> rects;
    for (int i = 0; i < Columns * Rows; ++i) {
        const float w = static_cast<float>(Width) / Columns;
        const float h = static_cast<float>(Height) / Rows;
        rects.push_back({static_cast<float>(i % Columns) * w + 6, static_cast<float>(i / Columns) * h + 6,
                         w - 12, h - 12});
    }
    Engine::DrawList2D list;
    for (auto _ : state) {
        list.Clear();
        for (const Engine::Rect& rect : rects) {
            Engine::Quad2D quad;
            quad.rect = rect;
            quad.cornerRadius = 24.0F;
            list.Add(quad);
        }
        benchmark::DoNotOptimize(list.Quads().data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_LayoutAndBatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelMapScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelMapScrollUnculled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRects)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The map's frame is held against the screen of 100 elements: at most twice its cost.
    return Bench::RunWithRatios(argc, argv,
                                {{"BM_LayoutAndBatch", "BM_BareRects"},
                                 {"BM_SteadyFrame", "BM_BareRects"},
                                 {"BM_LevelMapScroll", "BM_LayoutAndBatch"},
                                 {"BM_LevelMapScrollUnculled", "BM_LayoutAndBatch"}});
}
