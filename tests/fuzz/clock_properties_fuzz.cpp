// The clock's UserControl_ReadProperties from a property bag decoded from the input: any
// of its 20 keys (or another key), each with a value of any type the bag can hold, in any
// order. What it then saves must load into a second clock, at the same moment, that saves the
// same again; then it lays out, ticks, is clicked and saves once more.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "clock/clock_class.h"
#include "container/bag/memory_bag.h"
#include "container/document/png_picture.h"
#include "container/headless/host.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::u16string_view kKeys[] = {
    u"HourColor",     u"MinuteColor", u"Secondcolor",      u"Hours",            u"Minutes",
    u"Seconds",       u"MinuteTickColor", u"HourTickColor", u"BorderColor",     u"BackColor",
    u"ShowLetters",   u"TimerStart",  u"FusoOrario",       u"ZonaFusoOrario",   u"Picture",
    u"DigitalBackColor", u"DigitalForeColor", u"ZonaVisible", u"BackStyle",     u"Font",
};

// A small PNG: the signature and an IHDR of the decoded size, then whatever follows.
host::PictureRef picture(fuzz::Input& in)
{
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 8; ++i) png.push_back(i % 4 == 3 ? static_cast<unsigned char>(in.between(1, 64)) : 0);
    std::string rest = in.bytes(32);
    png.insert(png.end(), rest.begin(), rest.end());
    std::string error;
    return doc::PngPicture::fromPng(png, error);
}

host::Variant value(fuzz::Input& in)
{
    switch (in.byte() % 11) {
    case 0: return host::Variant();
    case 1: return host::Variant(in.raw<host::Integer>());
    case 2: return host::Variant(static_cast<host::Integer>(in.between(-40, 40)));
    case 3: return host::Variant(in.raw<host::Long>());
    case 4: return host::Variant(in.single());
    case 5: return host::Variant(in.real());
    case 6: return host::Variant(in.text(64));
    case 7: return host::Variant(in.flag() ? host::Boolean::True : host::Boolean::False);
    case 8: return host::Variant(host::Date{in.real()});
    case 9: {
        host::Font::Attributes font{.name = in.text(16), .size = in.single(), .bold = in.flag(), .italic = in.flag()};
        return host::Variant(host::ObjectRef(std::make_shared<host::Font>(std::move(font))));
    }
    default: return host::Variant(host::ObjectRef(in.flag() ? picture(in) : host::PictureRef()));
    }
}

headless::ControlSite& placeClock(headless::Host& host, const char* name)
{
    return host.create(varnolt::kModule, varnolt::kClockClass, name);
}

// The same keys in the same order with values a bag counts as the same (fonts by their
// attributes: a save stores a copy).
const host::Font* fontOf(const host::Variant& value)
{
    if (value.type() != host::VarType::Dispatch || !value.object() || value.object()->kind() != host::ObjectKind::Font)
        return nullptr;
    return static_cast<const host::Font*>(value.object().get());
}

// The same keys in the same order with values a bag counts as the same (fonts by their
// attributes, a save stores a copy; a NaN font size, which only a bag made in memory holds,
// as the same NaN).
bool sameBag(const bag::MemoryBag& a, const bag::MemoryBag& b)
{
    return std::ranges::equal(a.entries(), b.entries(), [](const bag::Entry& x, const bag::Entry& y) {
        const host::Font* f = fontOf(x.value);
        const host::Font* g = fontOf(y.value);
        if (f && g && std::isnan(f->size()) && std::isnan(g->size())) {
            host::Font::Attributes fa = f->attributes(), ga = g->attributes();
            fa.size = ga.size = 0;
            return x.key == y.key && fa == ga;
        }
        return x.key == y.key && bag::sameValue(x.value, y.value);
    });
}

std::string describe(const bag::MemoryBag& saved)
{
    std::string text = "{";
    for (const bag::Entry& entry : saved.entries()) {
        double number = 0;
        text += " " + host::toUtf8(entry.key) + "=" + std::string(host::varTypeName(entry.value.type()));
        if (host::numericValue(entry.value, number)) text += ":" + std::to_string(number);
        else if (entry.value.type() == host::VarType::BStr) text += ":\"" + host::toUtf8(entry.value.bstr()) + "\"";
        else if (const host::Font* font = fontOf(entry.value))
            text += ":" + host::toUtf8(font->name()) + "/" + std::to_string(font->size()) + (font->bold() ? "/bold" : "");
    }
    return text + " }";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    headless::Host host;
    host.setLocalTime(in.between(0, 86399) + in.byte() / 256.0, {2026, 12, 18});
    host.setUserMode(in.flag());
    bag::MemoryBag bag;
    for (int entries = in.between(0, 40); entries > 0 && !in.empty(); --entries) {
        std::uint8_t pick = in.byte();
        host::String key = pick < 200 ? host::String(kKeys[pick % std::size(kKeys)]) : in.text(12);
        bag.set(key, value(in));
    }

    headless::ControlSite& clock = placeClock(host, "Clock1");
    if (host::failed(clock.load(bag))) return 0;  // refused: nothing more to see

    // At the same moment, what a clock saves right after loading loads into another clock
    // that saves the same again.
    headless::Saved first = clock.save();
    if (host::failed(first.status)) fuzz::finding("a clock that loaded cannot save");
    headless::ControlSite& again = placeClock(host, "Clock2");
    if (host::failed(again.load(first.bag))) fuzz::finding("a clock cannot load what a clock saved");
    headless::Saved second = again.save();
    if (host::failed(second.status) || !sameBag(second.bag, first.bag))
        fuzz::finding("a clock loaded from a save saves something else: " + describe(first.bag) + " then " +
                      describe(second.bag));

    // Then the loaded clock at work: its layout at any size, ticks, a click and a zone.
    (void)clock.resize(in.single(), in.single());
    host.tick(in.between(0, 3));
    host.menuChoice(in.between(-1, 25));
    (void)clock.click();
    (void)clock.save();
    return 0;
}
