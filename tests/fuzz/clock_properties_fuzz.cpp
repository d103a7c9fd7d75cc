// The clock's UserControl_ReadProperties from a property bag decoded from the input: any
// of its 20 keys (or another key), each with a value of any type the bag can hold, in any
// order. The clock then lays out, ticks, is clicked and saves; a second clock loaded from
// that save at the same moment must save the same bag again.

#include <algorithm>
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
bool sameBag(const bag::MemoryBag& a, const bag::MemoryBag& b)
{
    return std::ranges::equal(a.entries(), b.entries(), [](const bag::Entry& x, const bag::Entry& y) {
        return x.key == y.key && bag::sameValue(x.value, y.value);
    });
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
    (void)clock.resize(in.single(), in.single());
    host.tick(in.between(0, 3));
    host.menuChoice(in.between(-1, 25));
    (void)clock.click();

    headless::Saved first = clock.save();
    if (host::failed(first.status)) return 0;
    headless::ControlSite& again = placeClock(host, "Clock2");
    if (host::failed(again.load(first.bag))) fuzz::finding("a clock cannot load what a clock saved");
    headless::Saved second = again.save();
    if (host::failed(second.status) || !sameBag(second.bag, first.bag))
        fuzz::finding("a clock loaded from a save saves something else");
    return 0;
}
