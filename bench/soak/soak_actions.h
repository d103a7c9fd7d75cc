#pragma once
// What one second of a soak does, the same on every host: the clock ticks, and now and then
// it is clicked and a zone chosen (or the menu dismissed), resized, given a property, or
// saved, and the compass turns to a new angle. Values are script literals, so the headless
// soak runs them as script lines and the Qt soak parses them with script::parseValue.

#include <random>
#include <string>
#include <vector>

namespace soak {

inline constexpr const char* kClock = "Clock1";
inline constexpr const char* kCompass = "Bussola1";

struct Action {
    enum class Kind { Tick, Click, Resize, Put, Save, Turn };
    Kind kind = Kind::Tick;
    std::string member;  // Put: the clock's property; value: its script literal
    std::string value;
    int choice = -1;     // Click: the zone row (0 to 24), -1 dismisses the menu
    int width = 0;       // Resize, twips
    int height = 0;
    int angle = 0;       // Turn: the compass's target angle
};

inline std::vector<Action> secondOfWork(std::mt19937& random)
{
    auto chance = [&](int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random) == 1; };
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    static const char* const kColors[] = {"HourColor",     "MinuteColor",      "SecondColor",     "MinuteTickColor",
                                          "HourTickColor", "BorderColor",      "DigitalBackColor", "DigitalForeColor"};
    static const char* const kFonts[] = {"Arial", "Times New Roman", "Courier New", "MS Sans Serif"};

    std::vector<Action> actions{{.kind = Action::Kind::Tick}};
    if (chance(60)) actions.push_back({.kind = Action::Kind::Click, .choice = chance(5) ? -1 : between(0, 24)});
    if (chance(120))
        actions.push_back({.kind = Action::Kind::Resize, .width = between(600, 6000), .height = between(600, 6000)});
    if (chance(20)) {
        Action put{.kind = Action::Kind::Put};
        switch (between(0, 4)) {
        case 0:
            put.member = kColors[between(0, 7)];
            put.value = std::to_string(between(0, 0xFFFFFF));
            break;
        case 1:
            put.member = chance(2) ? "ShowLetters" : "ZonaVisible";
            put.value = chance(2) ? "true" : "false";
            break;
        case 2:
            put.member = "Font";
            put.value = std::string("font:{\"name\":\"") + kFonts[between(0, 3)] +
                        "\",\"size\":" + std::to_string(between(6, 24)) + ",\"bold\":" +
                        (chance(2) ? "true" : "false") + "}";
            break;
        case 3:
            put.member = "FusoOrario";
            put.value = std::to_string(between(-12, 12));
            break;
        default:
            put.member = "BackStyle";
            put.value = std::to_string(between(0, 1));
            break;
        }
        actions.push_back(std::move(put));
    }
    if (chance(600)) actions.push_back({.kind = Action::Kind::Save});
    if (chance(30)) actions.push_back({.kind = Action::Kind::Turn, .angle = between(0, 359)});
    return actions;
}

}  // namespace soak
