/*
 * Builds the modal overlays for an ad break, a lost connection, the age question and the consent
 * form. They share one look, a dimmed backdrop that takes presses with a card in the middle. The
 * first three hand their panels, labels or buttons to a component through its fields, while the
 * consent form reports through a callback and then destroys itself.
 */
#include "content/screens/ServiceScreens.h"

#include "content/screens/HouseAdScreens.h"
#include "content/screens/Icons.h"
#include "content/screens/ScreenKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localization.h"
#include "game/ads/AdManager.h"
#include "game/network/InternetConnectionValidator.h"
#include "game/tovalin/AgeGate.h"

namespace Content {
namespace {

using namespace Kit;

// The orders rise from ad break to consent, so a new overlay has to pick its number relative to
// these four.
constexpr int AdBreakOrder = 940;
constexpr int OfflineOrder = 960;
constexpr int AgeGateOrder = 970;
constexpr int ConsentOrder = 980;

SceneObject& ModalCanvas(std::string name, int order) {
    SceneObject& root = ScreenCanvas(std::move(name), order);
    root.Get<Canvas>()->isModal = true;
    Image& dim = Fill(root, "Backdrop").Add<Image>();
    dim.color = Palette::Ink.WithAlpha(0.72F);
    dim.raycastTarget = true;
    return root;
}

// The rim is what shows of the outer panel round the inset inner one: a 640 x 360 card has a 620 x
// 340 cream face. Content is attached to the outer object, so its anchors count from the rim's
// edge.
SceneObject& Card(SceneObject& root, Vec2 size, Color rim) {
    SceneObject& card = Place(root, "Card", {0.5F, 0.5F}, size);
    Panel(card, rim);
    Panel(Fill(card, "Inner", 10), Palette::Cream);
    return card;
}

// The width is read from the card's sizeDelta, so the card needs a fixed size, not stretched
// anchors; 640 gives a title 580 wide. `y` counts from the card's top edge, negative downwards.
Text& Heading(SceneObject& card, std::string_view key, float y, Color color) {
    Text& title = Label(Place(card, "Title", {0.5F, 1}, {card.Get<RectTransform>()->sizeDelta.x - 60, 70}, {0, y}),
                        Tr(key), 44, color);
    title.outlineWidth = 3;
    title.outlineColor = Palette::Ink;
    return title;
}

Button& CardButton(SceneObject& card, std::string name, std::string_view caption, Color color, Vec2 anchor, Vec2 offset,
                   std::optional<Key> key, float width = 260) {
    SceneObject& object = Place(card, std::move(name), anchor, {width, 76}, offset);
    return MakeButton(object, {.caption = Tr(caption), .color = color, .key = key});
}

} // namespace

void BuildAdBreakPanel(SceneObject& parent, AdManager& manager) {
    SceneObject& panel = parent.AddChild("AdBreakPanel");
    panel.SetLayer(Layer::UI);
    Canvas& canvas = panel.Add<Canvas>();
    canvas.sortingOrder = AdBreakOrder;
    canvas.isModal = true;
    Image& dim = Fill(panel, "Backdrop").Add<Image>();
    dim.color = Palette::Ink.WithAlpha(0.55F);
    dim.raycastTarget = true;
    SceneObject& card = Place(panel, "Card", {0.5F, 0.5F}, {460, 150});
    Panel(card, Palette::Grape);
    Text& label = Label(card, AdManager::FallbackAdBreakText, 48, Palette::White);
    label.outlineWidth = 3;
    label.outlineColor = Palette::Ink;
    panel.SetActive(false);
    manager.interstitialUIPanel = panel;
    manager.textAdBreak = label;
}

InternetConnectionValidator& BuildConnectivityCheck() {
    SceneObject& root = ModalCanvas("NoInternetPanel", OfflineOrder);
    SceneObject& card = Card(root, {640, 360}, Palette::Coral);
    Heading(card, "offline_title", -60, Palette::Coral);
    Label(Place(card, "Body", {0.5F, 0.5F}, {580, 100}, {0, 10}), Tr("offline_body"), 24, Palette::Ink);
    Button& retry = CardButton(card, "Retry", "retry", Palette::Leaf, {0.5F, 0}, {0, 70}, Key::Enter);
    retry.shortcuts.push_back(Key::PadA);

    // The validator has an object of its own, so hiding the panel does not switch off the check.
    // That object stays inactive until the panel and Retry are wired.
    SceneObject& check = SceneObject::CreateInactive("ConnectivityCheck");
    InternetConnectionValidator& validator = check.Add<InternetConnectionValidator>();
    validator.noInternetPanel = root;
    Bind(retry.OnClick, validator, &InternetConnectionValidator::RetryNow);
    check.SetActive(true);
    // Built switched off: the check shows it when a probe fails.
    root.SetActive(true);
    root.SetActive(false);
    return validator;
}

SceneObject& BuildAgeGatePopup() {
    SceneObject& root = ModalCanvas("AgeGatePopup", AgeGateOrder);
    SceneObject& card = Card(root, {700, 440}, Palette::Teal);
    Heading(card, "age_title", -60, Palette::Teal);
    Label(Place(card, "Body", {0.5F, 1}, {600, 50}, {0, -130}), Tr("age_body"), 26, Palette::Ink);
    // Each string is both object name and caption key. Row order matters, because the popup's
    // fields are filled by index below; `over16` gets the 16 to 17 choice.
    const std::pair<const char*, Color> choices[] = {{"age_under13", Palette::Sky},
                                                     {"age_13_15", Palette::Leaf},
                                                     {"age_16_17", Palette::Sun},
                                                     {"age_18", Palette::Coral}};
    std::array<Button*, 4> buttons{};
    for (int i = 0; i < 4; ++i) {
        // Offsets count from the card's bottom edge, so the first two choices form the upper row:
        // index 1 lands at (150, 190), index 2 at (-150, 90).
        const Vec2 offset{(i % 2 == 0 ? -150.0F : 150.0F), i < 2 ? 190.0F : 90.0F};
        buttons[i] =
            &CardButton(card, choices[i].first, choices[i].first, choices[i].second, {0.5F, 0}, offset, std::nullopt);
    }
    AgeGatePopup& popup = root.Add<AgeGatePopup>();
    popup.under13 = *buttons[0];
    popup.between13and15 = *buttons[1];
    popup.over16 = *buttons[2];
    popup.over18 = *buttons[3];
    return root;
}

void BuildAgeGate(bool require) {
    SceneObject& gate = SceneObject::CreateInactive("AgeGate");
    AgeGateService& service = gate.Add<AgeGateService>();
    service.requireAgeGate = require;
    // The builder itself is handed over, not a finished popup, so no popup is made here.
    service.popupTemplate = BuildAgeGatePopup;
    gate.SetActive(true);
}

void ConsentScreens::ShowConsentForm(std::function<void(bool accepted)> answered) {
    SceneObject& root = ModalCanvas("ConsentForm", ConsentOrder);
    // A scene change must not take the form away while its question is still open.
    root.KeepAcrossScenes();
    SceneObject& card = Card(root, {780, 460}, Palette::Grape);
    Heading(card, "consent_title", -60, Palette::Grape);
    Label(Place(card, "Body", {0.5F, 0.5F}, {680, 170}, {0, 20}), Tr("consent_body"), 25, Palette::Ink);
    Button& accept = CardButton(card, "Accept", "consent_accept", Palette::Leaf, {0.5F, 0}, {160, 70}, Key::Enter);
    Button& decline =
        CardButton(card, "Decline", "consent_decline", Palette::InkSoft, {0.5F, 0}, {-160, 70}, Key::Escape);
    // One answer, then the form goes.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(answered));
    // The click handlers outlive this call, so they reach the form by handle and share one
    // callback through the pointer.
    const Handle<SceneObject> form = root;
    auto choose = [answer, form](bool accepted) {
        // The callback is emptied before it runs, so a second press finds nothing to call. An
        // empty callback is skipped and the form still closes. The handle is looked up afterwards
        // because the callback may have removed the form.
        if (auto call = std::exchange(*answer, nullptr))
            call(accepted);
        if (SceneObject* object = form.Get())
            object->Destroy();
    };
    accept.Keep(accept.OnClick.Subscribe([choose] { choose(true); }));
    decline.Keep(decline.OnClick.Subscribe([choose] { choose(false); }));
    root.SetActive(true);
}

Sdk::Services::Screens LocalServiceScreens() {
    return {std::make_shared<HouseAdScreens>(), std::make_shared<ConsentScreens>()};
}

} // namespace Content
