// Sections: look and logging helpers · the demo's windows · their templates · the menu · the scene.
#include "app/demos/WindowsDemo.h"

#include "app/demos/DemoGame.h"
#include "app/demos/DemoPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/CardBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/UIManagementTemplates.h"
#include "game/Services/AllServices.h"
#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"
#include "game/UIManagement/UIWindows/Windows/EscapeButtonListener.h"
#include "game/UIManagement/UIWindows/Windows/PayloadWindow.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"
#include "game/UIManagement/WaitingScreen/IWaitingScreenService.h"
#include "game/UIManagement/WaitingScreen/WaitingScreenConfiguration.h"

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Demos {

namespace {

using Engine::Color;
using Engine::Vector2;
using UIManagement::UIWindows::IWindowsService;
using UIManagement::UIWindows::Animations::AnimationId;
using UIManagement::UIWindows::Factory::WindowTemplate;

// ---------------------------------------------------------------------------------------------------------
// Look and logging helpers. The windows wear the game's look; the backdrop is flat, so the window tests can
// predict the darkened pixels.

using Content::Look::ButtonBuilder;
using Content::Look::ButtonKind;
using Content::Look::ButtonParts;
using Content::Look::LabelBuilder;
using Content::Look::TextRole;
using Content::Look::UiRect;

// Used both as the camera's clear colour and as the menu's full-screen image, so the two match
// wherever either one is seen.
constexpr Color Backdrop = DemoPalette::Light;

// Starts with a space so that it can be appended straight to a name or to another pair:
// Numbers(12.34, 5) gives " 12.3 5.0". Output that would not fit in the 64 bytes is cut off by
// snprintf, not written past the end.
std::string Numbers(double a, double b) {
    char text[64];
    std::snprintf(text, sizeof text, " %.1f %.1f", a, b);
    return text;
}

void LogPoint(std::string_view name, Vector2 point) {
    Engine::Debug::Log(std::string("probe ").append(name).append(Numbers(point.x, point.y)));
}

// Two pairs make the four numbers, in the order x, y, width, height. The leading space of each
// pair is what separates it from what comes before.
void LogRect(std::string_view name, const Engine::Rect& rect) {
    Engine::Debug::Log(std::string("probe-rect ")
                           .append(name)
                           .append(Numbers(rect.x, rect.y))
                           .append(Numbers(rect.width, rect.height)));
}

// Both anchors get the same point, so the rect keeps the given size instead of stretching with its
// parent, and the position is an offset from that point. With anchor (0.5, 1) and position (0,
// -120) it hangs 120 units below the middle of the parent's top edge.
Engine::RectTransform& AddRect(Engine::Transform& parent, std::string name, Vector2 size, Vector2 position,
                               Vector2 anchor = Vector2(0.5F)) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name));
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetParent(&parent, false);
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// The builder makes the text in its role's style; the pin then places its box relative to the
// parent's centre. The cast is unchecked, so it relies on the label's transform being a
// RectTransform.
Engine::Text& AddLabel(Engine::RectTransform& parent, std::string text, TextRole role, Vector2 box,
                       Vector2 position) {
    Engine::Text& label = *LabelBuilder::Create(parent, std::move(text), role);
    UiRect::Pin(static_cast<Engine::RectTransform&>(label.GetTransform()), {0.5F, 0.5F}, position, box);
    return label;
}

// The name goes to the game object and the text to the caption. The position is an offset from the
// parent's centre. Nothing is subscribed here: callers take the button out of the returned parts
// and attach their own handler.
ButtonParts AddButton(Engine::RectTransform& parent, std::string name, std::string text, Vector2 size,
                      Vector2 position, ButtonKind kind = ButtonKind::Secondary) {
    ButtonParts parts = ButtonBuilder::Create(parent, kind, std::move(text));
    parts.rect->GetGameObject().SetName(std::move(name));
    UiRect::Pin(*parts.rect, {0.5F, 0.5F}, position, size);
    return parts;
}

// The cast is to a reference, so a part whose transform is not a RectTransform throws
// std::bad_cast rather than giving a wrong point.
[[nodiscard]] Vector2 ScreenCentre(const Engine::Component& part) {
    return dynamic_cast<const Engine::RectTransform&>(part.GetTransform()).ScreenPosition();
}

// ---------------------------------------------------------------------------------------------------------
// The demo's windows: a card with a title, a line and buttons that open the next window in a higher layer
// or in this one. Their template fills in the parts and what the buttons open.

struct WindowParts {
    // Has to be set before the window opens, because LogOpened uses it without a null check.
    // BuildCard does so for each window. These pointers do not own what they point to.
    Engine::RectTransform* card = nullptr;
    Engine::Text* line = nullptr;
    // Null when the window has no such button; the same goes for the two below. Wire skips the
    // null ones, so a template sets only the buttons it made.
    Engine::Button* higher = nullptr;
    Engine::Button* replace = nullptr;
    Engine::Button* ok = nullptr;
    // Must be filled whenever the matching button is, since the click handler calls it unchecked
    // and an empty std::function throws std::bad_function_call. The next field has the same rule.
    std::function<void(IWindowsService&)> openHigher;
    std::function<void(IWindowsService&)> openReplace;
};

// Wires a window's buttons and logs where its parts are once it has opened.
class DemoWindowParts {
public:
    // The handlers for the layer buttons capture this and read _parts when clicked, so the object
    // must stay at the same address after the call. Each handler also holds its own copy of the
    // service pointer. Call it once per window: a second call would add another set of handlers
    // beside the first.
    void Wire(WindowParts parts, Services::ServicePtr<IWindowsService> windows) {
        _parts = std::move(parts);
        if (_parts.higher) {
            _subscriptions.push_back(
                _parts.higher->onClick.Subscribe([this, windows] { _parts.openHigher(*windows); }));
        }
        if (_parts.replace) {
            _subscriptions.push_back(
                _parts.replace->onClick.Subscribe([this, windows] { _parts.openReplace(*windows); }));
        }
        // This handler names no window: it closes whichever one is topmost at the moment of the
        // click.
        if (_parts.ok) {
            _subscriptions.push_back(
                _parts.ok->onClick.Subscribe([windows] { windows->CloseTopmostWindow({}); }));
        }
    }

    // Reads the rects at the moment of the call, so it belongs in OnOpened and not in Start. For
    // FadeWindow it writes "opened FadeWindow", then "probe-rect card-FadeWindow" with four
    // numbers, then "probe higher-FadeWindow" with two. The last is left out for windows without
    // that button.
    void LogOpened(std::string_view label) const {
        Engine::Debug::Log(std::string("opened ").append(label));
        LogRect(std::string("card-").append(label), _parts.card->ScreenRect());
        if (_parts.higher) {
            LogPoint(std::string("higher-").append(label), ScreenCentre(*_parts.higher));
        }
    }

    // Static, and given only the name, so that closing touches none of the window's parts.
    static void LogClosed(std::string_view label) {
        Engine::Debug::Log(std::string("closed ").append(label));
    }

    [[nodiscard]] const WindowParts& Parts() const { return _parts; }

private:
    // Wire's own copy. The click handlers read the two open functions from here, not from the
    // window's public parts.
    WindowParts _parts;
    // Declared after _parts, so it is destroyed first and the subscriptions go before the
    // functions their handlers call.
    std::vector<Engine::Subscription> _subscriptions;
};

// Joins the window framework's callbacks to DemoWindowParts. The template adds the component and
// fills the public parts, Start hands a copy of them to Wire, and the opened and closed callbacks
// write the log under the name that the subclass returns from Label.
class DemoWindow : public UIManagement::UIWindows::Windows::Window {
public:
    // The template's way in: it must be filled before Start runs, because Wire looks at the
    // buttons only once, there.
    WindowParts parts;
    [[nodiscard]] virtual std::string_view Label() const = 0;

protected:
    void Start() override { _parts.Wire(parts, _windowsService); }
    void OnOpened() override { _parts.LogOpened(Label()); }
    void OnClosed() override { DemoWindowParts::LogClosed(Label()); }

private:
    DemoWindowParts _parts;
};

// The name is a template argument, so each name yields a distinct type. The windows service is
// asked for windows by type, which is why one class with a name field would not do.
template <const char* Name>
class NamedWindow final : public DemoWindow {
public:
    // Also the last part of the template's resource path, so changing a name moves the path with
    // it.
    static constexpr std::string_view FullName = Name;
    // Drops the six characters of "Demos.", so "Demos.FadeWindow" is logged as "FadeWindow". Each
    // name needs a prefix of exactly that length; one shorter than six characters would throw
    // std::out_of_range.
    [[nodiscard]] std::string_view Label() const override { return std::string_view(Name).substr(6); }
};

// Named arrays and not literals in the aliases below, because a string literal cannot be a
// template argument for a const char pointer.
constexpr char FadeAndScaleName[] = "Demos.FadeAndScaleWindow";
constexpr char FadeName[] = "Demos.FadeWindow";
constexpr char FromLeftName[] = "Demos.FromLeftWindow";
constexpr char FromTopName[] = "Demos.FromTopWindow";
constexpr char PunchName[] = "Demos.PunchWindow";
constexpr char FixedName[] = "Demos.FixedWindow";
constexpr char OnceName[] = "Demos.OnceWindow";

using FadeAndScaleWindow = NamedWindow<FadeAndScaleName>;
using FadeWindow = NamedWindow<FadeName>;
using FromLeftWindow = NamedWindow<FromLeftName>;
using FromTopWindow = NamedWindow<FromTopName>;
using PunchWindow = NamedWindow<PunchName>;
using FixedWindow = NamedWindow<FixedName>;
using OnceWindow = NamedWindow<OnceName>;

// Shows the text it was opened with.
class PayloadWindow final : public UIManagement::UIWindows::Windows::PayloadWindow<std::string> {
public:
    // Has to match the end of the path under which RegisterTemplates registers this window by
    // hand.
    static constexpr std::string_view FullName = "Demos.PayloadWindow";
    WindowParts parts;

protected:
    void Start() override { _parts.Wire(parts, _windowsService); }
    // Writes through the public parts, which the template fills, and not through _parts, which
    // stays empty until Start has called Wire. A payload of #1 shows as: Opened with "#1".
    void OnOpening(std::string payload) override { parts.line->text = "Opened with \"" + payload + "\""; }
    void OnOpened(std::string /*payload*/) override { _parts.LogOpened("PayloadWindow"); }
    void OnClosed() override { DemoWindowParts::LogClosed("PayloadWindow"); }

private:
    DemoWindowParts _parts;
};

// ---------------------------------------------------------------------------------------------------------
// Templates: every window is a full-screen root (no graphic of its own, so only its darken takes the touches
// around the card) with a centred white card.

struct WindowLook {
    // Together, closable and layerButtons choose the controls. Closable adds the cross in the
    // corner, layerButtons adds the Higher and Replace pair, and OK appears only when both are
    // false.
    AnimationId animation;
    bool closable;
    Vector2 cardSize;
    std::string title;
    std::string line;
    bool layerButtons;
};

// Fixes the window type at compile time, so that RegisterWindow can store a plain function address
// in WindowParts and the click handler needs to know nothing of the type. OpenHere does the same
// for the current layer.
template <class W>
void OpenHigher(IWindowsService& windows) {
    windows.OpenInHigherLayer<W>();
}
template <class W>
void OpenHere(IWindowsService& windows) {
    windows.OpenInCurrentLayer<W>();
}

// Lays out one window under the given root and returns pointers to the parts that will be wired
// later. Offsets are from the card's centre: for a card 900 by 1100, top is 550, the line's box is
// 800 wide and sits at y 290, and the buttons sit at y -440. The open functions are left empty for
// the caller to set.
WindowParts BuildCard(Engine::GameObject& root, const WindowLook& look) {
    auto& rootRect = root.AddComponent<Engine::RectTransform>();
    rootRect.Stretch();
    WindowParts parts;
    const Content::Look::CardParts card = Content::Look::CardBuilder::Create(rootRect, look.title);
    card.rect->GetGameObject().SetName("Card");
    UiRect::Pin(*card.rect, {0.5F, 0.5F}, Vector2(0.0F), look.cardSize);
    parts.card = card.rect.Get();
    const float top = look.cardSize.y * 0.5F;
    parts.line = &AddLabel(*card.rect, look.line, TextRole::Body, {look.cardSize.x - 100.0F, 200.0F},
                           {0.0F, top - 260.0F});
    // 110 above the card's lower edge, whatever its height, so the buttons keep their distance
    // from the edge on cards of different sizes.
    const float bottom = -look.cardSize.y * 0.5F + 110.0F;
    if (look.layerButtons) {
        parts.higher =
            AddButton(*card.rect, "Higher", "Higher layer", {340.0F, 120.0F}, {-185.0F, bottom}).button.Get();
        parts.replace = AddButton(*card.rect, "Replace", "Replace", {340.0F, 120.0F}, {185.0F, bottom},
                                  ButtonKind::Accent)
                            .button.Get();
    } else if (!look.closable) {
        // The only control such a card has, since it gets no cross; Wire makes it close the
        // topmost window.
        parts.ok = AddButton(*card.rect, "Ok", "OK", {340.0F, 120.0F}, {0.0F, bottom}, ButtonKind::Primary)
                       .button.Get();
    }
    if (look.closable) {
        const ButtonParts close = ButtonBuilder::Close(*card.rect);
        // The templates look the button up by this very name to pass it to SetUp, so a change here
        // has to be made there too.
        close.rect->GetGameObject().SetName("Close");
        // Anchored to the card's top right corner and moved 60 in from each edge, keeping the size
        // the builder gave it.
        UiRect::Pin(*close.rect, {1.0F, 1.0F}, {-60.0F, -60.0F}, close.rect->SizeDelta());
    }
    return parts;
}

// Registers the template of W, whose two layer buttons both open Next: one in a higher layer, the
// other in the current one. W needs a FullName, a SetUp and a public parts member.
template <class W, class Next>
WindowTemplate RegisterWindow(Engine::ResourceStore& resources, WindowLook look) {
    const std::string path = "Demos/Windows/" + std::string(W::FullName);
    // Captures a copy of the look, because the function may be run after RegisterWindow has
    // returned and its argument is gone.
    resources.RegisterTemplate(path, [look](Engine::GameObject& root) {
        WindowParts parts = BuildCard(root, look);
        parts.openHigher = &OpenHigher<Next>;
        parts.openReplace = &OpenHere<Next>;
        auto& window = root.AddComponent<W>();
        // Absent on a window that is not closable; SetUp then gets a null button.
        Engine::Transform* close = parts.card->Find("Close");
        window.SetUp(look.animation, look.closable,
                     close ? close->GetGameObject().GetComponent<Engine::Button>() : nullptr);
        // Done last, because the lookup of the close button above still goes through parts. Start
        // later passes these on to Wire.
        window.parts = std::move(parts);
    });
    // The load uses the path registered just above, so the registration has to come first.
    return WindowTemplate::Of<W>(Engine::Resources::Load<Engine::Template>(path));
}

// Card sizes differ, so a window in a higher layer leaves the darkened card beneath in sight.
void RegisterTemplates(Engine::ResourceStore& resources) {
    using UIManagement::UIWindows::Factory::WindowsStaticData;
    Content::Windows::RegisterUIRoot(resources);
    Content::Windows::RegisterWaitingScreen(resources);
    // The second type in each entry is what its layer buttons open, and the five animated windows
    // form a ring: fade and scale, fade, from the left, from the top, punch, then fade and scale
    // again. The last two entries name themselves only to satisfy the template; without layer
    // buttons their open functions are not called.
    std::vector<WindowTemplate> list{
        RegisterWindow<FadeAndScaleWindow, FadeWindow>(resources, {AnimationId::FadeAndScale,
                                                                   true,
                                                                   {900.0F, 1100.0F},
                                                                   "Fade and scale",
                                                                   "Grows in while it fades in.",
                                                                   true}),
        RegisterWindow<FadeWindow, FromLeftWindow>(
            resources, {AnimationId::Fade, true, {700.0F, 820.0F}, "Fade", "Fades in and out.", true}),
        RegisterWindow<FromLeftWindow, FromTopWindow>(resources, {AnimationId::TranslateFromLeft,
                                                                  true,
                                                                  {800.0F, 960.0F},
                                                                  "From the left",
                                                                  "Slides in from the left.",
                                                                  true}),
        RegisterWindow<FromTopWindow, PunchWindow>(resources, {AnimationId::TranslateFromTopToDown,
                                                               true,
                                                               {640.0F, 760.0F},
                                                               "From the top",
                                                               "Drops in from above.",
                                                               true}),
        RegisterWindow<PunchWindow, FadeAndScaleWindow>(resources, {AnimationId::FadeAndScaleWithPanch,
                                                                    true,
                                                                    {700.0F, 700.0F},
                                                                    "Punch",
                                                                    "Game time: stops while paused.",
                                                                    true}),
        RegisterWindow<FixedWindow, FixedWindow>(resources, {AnimationId::FadeAndScale,
                                                             false,
                                                             {700.0F, 600.0F},
                                                             "Not closable",
                                                             "Only OK closes it.",
                                                             false}),
        RegisterWindow<OnceWindow, OnceWindow>(
            resources,
            {AnimationId::Fade, true, {700.0F, 600.0F}, "Once only", "Shown once per data folder.", false}),
    };
    // The line is left empty because OnOpening writes the payload into it. The open functions stay
    // empty too, which is fine while layerButtons is false and BuildCard makes no button that
    // would call them.
    resources.RegisterTemplate("Demos/Windows/Demos.PayloadWindow", [](Engine::GameObject& root) {
        WindowParts parts =
            BuildCard(root, {AnimationId::FadeAndScale, true, {700.0F, 600.0F}, "Payload", "", false});
        auto& window = root.AddComponent<PayloadWindow>();
        // Find is used without a null check here, which holds because the look above is closable
        // and BuildCard therefore adds a "Close" object.
        window.SetUp(AnimationId::FadeAndScale, true,
                     parts.card->Find("Close")->GetGameObject().GetComponent<Engine::Button>());
        window.parts = std::move(parts);
    });
    list.push_back(WindowTemplate::Of<PayloadWindow>(
        Engine::Resources::Load<Engine::Template>("Demos/Windows/Demos.PayloadWindow")));
    // The factory keeps its own copy of the list, so it can run after this function has ended. A
    // window missing from the list is not part of the data registered here, so a new window needs
    // an entry as well as a template.
    resources.RegisterAsset<WindowsStaticData>(std::string(WindowsStaticData::ResourcePath),
                                               [list] { return std::make_shared<WindowsStaticData>(list); });
}

// ---------------------------------------------------------------------------------------------------------
// The menu: it starts the game's services (without entering any state), makes the UI root, lays its buttons
// beneath the windows root and opens what they name.

class WindowsDemoMenu final : public Engine::Component {
protected:
    void Start() override;

private:
    void StartServices();
    void BuildMenu(Engine::Transform& uiRoot);
    ButtonParts AddMenuButton(Engine::RectTransform& parent, int index, std::string id, std::string label,
                              std::function<void()> action);
    void OpenWaitingScreen();
    void TogglePause(Engine::Text& label);

    // Declared first and so destroyed last, after the click subscriptions and both service
    // pointers.
    std::unique_ptr<DemoGame> _game;
    // Empty until the callback in StartServices fills it; BuildMenu dereferences it at once.
    Services::ServicePtr<IWindowsService> _windows;
    Services::ServicePtr<UIManagement::WaitingScreen::IWaitingScreenService> _waitingScreen;
    std::vector<Engine::Subscription> _clicks;
    // Counts the payload windows asked for. It is raised before use, so the first click sends
    // "#1".
    int _payloads = 0;
};

void WindowsDemoMenu::Start() {
    StartServices();
}

void WindowsDemoMenu::StartServices() {
    Services::AllServices& services = Services::AllServices::Container();
    // The callback receives the UI root and does the rest of the set-up. It fetches the services
    // first, because BuildMenu needs the windows service. The container is captured by reference,
    // which stays valid because it refers to the container itself and not to a local.
    _game = std::make_unique<DemoGame>([this, &services](Engine::Transform& uiRoot) {
        _windows = services.Single<IWindowsService>();
        _waitingScreen = services.Single<UIManagement::WaitingScreen::IWaitingScreenService>();
        BuildMenu(uiRoot);
    });
    // Relies on the callback having run while DemoGame was being constructed, since that is what
    // fills the two pointers passed on here.
    Engine::GameObject::Create("EscapeButtonListener")
        .AddComponent<UIManagement::UIWindows::Windows::EscapeButtonListener>()
        .Construct(_windows, _waitingScreen);
}

void WindowsDemoMenu::BuildMenu(Engine::Transform& uiRoot) {
    // As a template would: the buttons wake once their colours are set.
    const Engine::World::BuildScope scope(Engine::World::Current());
    Engine::GameObject& backdrop = Engine::GameObject::Create("Menu");
    auto& rect = backdrop.AddComponent<Engine::RectTransform>();
    rect.SetParent(&uiRoot, false);
    rect.Stretch();
    auto& image = backdrop.AddComponent<Engine::Image>();
    image.color = Backdrop;
    // The image covers the whole screen but is there only to be seen, so it must not take touches.
    image.raycastTarget = false;
    Engine::RectTransform& title = AddRect(rect, "Title", {900.0F, 120.0F}, {0.0F, -120.0F}, {0.5F, 1.0F});
    AddLabel(title, "Windows", TextRole::Title, {900.0F, 120.0F}, Vector2(0.0F));

    // Despite its name this is the windows service, not the container. The handlers below capture
    // a reference to the service object itself, so it has to outlive their subscriptions.
    auto& services = *_windows;
    AddMenuButton(rect, 0, "fade-scale", "Fade + scale",
                  [&services] { services.OpenInCurrentLayer<FadeAndScaleWindow>(); });
    AddMenuButton(rect, 1, "fade", "Fade", [&services] { services.OpenInCurrentLayer<FadeWindow>(); });
    AddMenuButton(rect, 2, "from-left", "From left",
                  [&services] { services.OpenInCurrentLayer<FromLeftWindow>(); });
    AddMenuButton(rect, 3, "from-top", "From top",
                  [&services] { services.OpenInCurrentLayer<FromTopWindow>(); });
    AddMenuButton(rect, 4, "punch", "Punch", [&services] { services.OpenInCurrentLayer<PunchWindow>(); });
    AddMenuButton(rect, 5, "fixed", "Not closable",
                  [&services] { services.OpenInCurrentLayer<FixedWindow>(); });
    AddMenuButton(rect, 6, "payload", "Payload", [this, &services] {
        services.OpenInCurrentLayer<PayloadWindow, std::string>("#" + std::to_string(++_payloads));
    });
    AddMenuButton(rect, 7, "once", "Once only",
                  [&services] { services.OnceOpenInCurrentLayer<OnceWindow>(); });
    AddMenuButton(rect, 8, "waiting", "Waiting screen", [this] { OpenWaitingScreen(); });
    // Gets no action, because its handler needs the label, which exists only once the button has
    // been made. The subscription is added two lines further on.
    const ButtonParts pause = AddMenuButton(rect, 9, "pause", "Pause time", {});
    Engine::Text& pauseLabel = *pause.label;
    _clicks.push_back(pause.button->onClick.Subscribe([this, &pauseLabel] { TogglePause(pauseLabel); }));
    // A point of the backdrop that no button and no card ever covers.
    LogPoint("backdrop", {static_cast<float>(Engine::Screen::Width()) * 0.5F,
                          static_cast<float>(Engine::Screen::Height()) * 0.06F});
}

// Two columns of five buttons across the upper part of the screen.
ButtonParts WindowsDemoMenu::AddMenuButton(Engine::RectTransform& parent, int index, std::string id,
                                           std::string label, std::function<void()> action) {
    const Vector2 size{480.0F, 120.0F};
    // Even indices go left and odd ones right, and the integer division moves down a row every
    // two. Index 5 lands at x 260, y -280 - 2 * 150 = -580; index 9, the last, at y -880.
    const float x = index % 2 == 0 ? -260.0F : 260.0F;
    const float y = -280.0F - static_cast<float>(index / 2) * 150.0F;
    // An outer rect carries the id and the place on the screen; the button fills it at the same
    // size. The id is copied, not moved, because the log line below needs it again.
    Engine::RectTransform& rect = AddRect(parent, id, size, {x, y}, {0.5F, 1.0F});
    ButtonParts button = AddButton(rect, "Button", std::move(label), size, Vector2(0.0F));
    // An empty action means the caller subscribes by itself, as the pause button does.
    if (action) {
        _clicks.push_back(button.button->onClick.Subscribe(std::move(action)));
    }
    LogPoint("button-" + id, ScreenCentre(*button.button));
    return button;
}

void WindowsDemoMenu::OpenWaitingScreen() {
    using UIManagement::WaitingScreen::WaitingScreenConfiguration;
    Engine::Debug::Log("waiting opened");
    // The close button comes after 2 seconds and the screen closes itself after 10. Each way of
    // closing has its own log line, so the log tells which one happened.
    _waitingScreen->Open(
        WaitingScreenConfiguration::Builder()
            .SetWithCloseButton(2.0F)
            .SetAutoCloseTime(10.0F)
            .SetOnAutoCloseAction([] { Engine::Debug::Log("waiting closed by itself"); })
            .SetOnUserClosedAction([] { Engine::Debug::Log("waiting closed by the player"); })
            .Build());
}

// The state is read from the time scale itself and not from a flag, so the button stays right even
// if something else changed the scale. The label names what the next click will do. Resuming sets
// the scale to 1, not to the value before the pause: 0.5 goes to 0 and then to 1.
void WindowsDemoMenu::TogglePause(Engine::Text& label) {
    const bool pause = Engine::Time::TimeScale() > 0.0F;
    Engine::Time::SetTimeScale(pause ? 0.0F : 1.0F);
    label.text = pause ? "Resume time" : "Pause time";
    Engine::Debug::Log(pause ? "time scale 0" : "time scale 1");
}

} // namespace

void WindowsDemo::Register(Engine::Scenes& scenes) {
    // Hands over the address of Build without calling it, so registering creates none of the
    // demo's objects.
    scenes.Register(std::string(SceneName), &WindowsDemo::Build);
}

void WindowsDemo::Build() {
    // Comes before the menu is created, because the menu's Start brings up the services and its
    // buttons open windows that need these templates.
    RegisterTemplates(Engine::ResourceStore::Current());
    Engine::GameObject& cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Engine::Camera>().backgroundColor = Backdrop;
    // The menu component does the rest from its Start; nothing else in the scene has to be told
    // about it.
    Engine::GameObject::Create("Demo").AddComponent<WindowsDemoMenu>();
}

} // namespace Demos
