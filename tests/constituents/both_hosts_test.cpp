// One table of constituent cases, run against both hosts: every property of a label, a line
// and a timer written with valid and invalid values, and designs that break a rule. Each
// host sites a probe control the way it sites any control (the headless host's form, a Qt
// ControlWidget) and the table writes to the constituents the probe was given; designs go
// to a fresh site of each host. Both hosts must give the answers written in the table.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "container/headless/host.h"
#include "container/qt/services/control_site.h"
#include "container/qt/widgets/control_widget.h"
#include "runtime/server.h"

namespace {

using host::Status;

// NaN compares false with every number, so a test such as "less than 0" lets it through; the rows
// using it show that the setters look for it separately.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// --- the probe: a control whose design has one of each constituent ---------------------

class Probe {
public:
    // The constructor leaves its context in a static pointer, which is how a test reaches the
    // constituents the host made. One probe may live at a time: a second would replace the
    // pointer, and the end of either would clear it.
    explicit Probe(rt::Context& context) { sited = &context; }
    ~Probe() { sited = nullptr; }
    // The timer binding needs a handler to name; the tests never look at a tick.
    void Timer1_Timer() {}

    // The context of the probe the host sited last.
    static inline rt::Context* sited = nullptr;
};

constexpr host::LabelDesign kProbeLabels[] = {
    {.name = "lblProbe", .caption = u"360", .backColor = {0x00C0FFFF}, .foreColor = {0x80},
     .backStyle = 1, .font = {u"Times New Roman", 7.5f, true}, .left = -240, .top = 0,
     .width = 492, .height = 228},
};
constexpr host::LineDesign kProbeLines[] = {
    {.name = "Line1", .color = {0x00FF0000}, .visible = false, .x1 = 0, .y1 = 0, .x2 = 0, .y2 = 600},
};
// The timer starts disabled, so it does not tick while the other constituents are tested.
constexpr rt::TimerBinding kProbeTimers[] = {
    rt::timer<Probe, &Probe::Timer1_Timer>({.name = "Timer1", .interval = 1000, .enabled = false}),
};

// The description refers to the constituent arrays above, which are constants of the whole program
// and so outlive every host that reads them.
constexpr rt::ClassDescription kProbeClass{
    .name = "Probe",
    .clsid = rt::guid("{5E1D0C4A-93B2-4F77-8C0E-2D6A1B3F4C01}"),
    .progId = "Test.Probe",
    .defaultInterface = {"_Probe", rt::guid("{5E1D0C4A-93B2-4F77-8C0E-2D6A1B3F4C02}"), "dual"},
    .eventInterface = {"__Probe", rt::guid("{5E1D0C4A-93B2-4F77-8C0E-2D6A1B3F4C03}"), "source"},
    .design = {.surface = {.width = 2700, .height = 2145}, .labels = kProbeLabels,
               .lines = kProbeLines, .timers = kProbeTimers},
    .handlers = rt::handlersOf<Probe>(),
};

constexpr const rt::ClassDescription* kProbeClasses[] = {&kProbeClass};
constexpr rt::ModuleDescription kProbeModule{
    .typeLibrary = {"ProbeLib", rt::guid("{5E1D0C4A-93B2-4F77-8C0E-2D6A1B3F4C04}"), 1, 0},
    .classes = kProbeClasses,
};

// --- the two hosts ------------------------------------------------------------------------

// A probe on the headless host's form, and a site of that form with no control.
class HeadlessHost {
public:
    // Creating the control constructs a Probe, which sets Probe::sited; probe() may be called from
    // then on, as long as the host lives.
    HeadlessHost() { host_.create(kProbeModule, kProbeClass, "Probe1"); }
    rt::Context& probe() { return *Probe::sited; }
    host::Site& bareSite() { return bare_; }

private:
    headless::Host host_;
    // Declared after host_ because it is built from it; members are destroyed in reverse, so the
    // site also goes before its host.
    headless::ControlSite bare_{host_, "Bare", true};
};

// A probe in a Qt ControlWidget, and a Qt site that no widget shows.
class QtHost {
public:
    QtHost()
    {
        rt::Ref<rt::Control> control;
        // EXPECT and not ASSERT, since a constructor cannot contain the return that ASSERT makes.
        // The test goes on after a failure here, with the message already recorded.
        EXPECT_EQ(rt::createInstance(kProbeModule, kProbeClass, rt::Control::iid, control.put()), Status::Ok);
        QString error;
        // The widget takes over the reference, leaving the local one empty. Once attach has
        // succeeded, probe() has a context to give.
        EXPECT_TRUE(widget_.attach(std::move(control), nullptr, &error)) << error.toStdString();
    }
    rt::Context& probe() { return *Probe::sited; }
    host::Site& bareSite() { return *bare_; }

private:
    qthost::ControlWidget widget_;
    // This site is made directly and not through a widget, so the designs tried on it do not touch
    // the probe's constituents.
    std::shared_ptr<qthost::ControlSite> bare_ =
        std::make_shared<qthost::ControlSite>(96.0, siting::FormAmbient(true, {}));
};

// GoogleTest builds a new fixture for each test, so each one starts with a fresh host and the
// values of the probe's design, whatever an earlier test wrote.
template <typename Host>
class BothHosts : public ::testing::Test {
protected:
    Host host;
};

using Hosts = ::testing::Types<HeadlessHost, QtHost>;
// Gives the suites readable names, BothHosts/Headless and BothHosts/Qt, where GoogleTest would
// otherwise number the types 0 and 1.
class HostNames {
public:
    template <typename T>
    static std::string GetName(int)
    {
        // Whatever is not HeadlessHost is called Qt, so a third host in the list needs a case of
        // its own here.
        return std::is_same_v<T, HeadlessHost> ? "Headless" : "Qt";
    }
};
TYPED_TEST_SUITE(BothHosts, Hosts, HostNames);

// --- reading values back as text, so that one column holds every type ------------------

std::string text(host::Color c)
{
    // "0x", eight digits and the closing zero take 11 of the 16 characters. The padding makes 0x80
    // read as 0x00000080, so expected texts must be written with all eight digits.
    char out[16];
    std::snprintf(out, sizeof out, "0x%08X", static_cast<unsigned>(c.value));
    return out;
}
// std::to_string gives six decimals, so 7.5 reads "7.500000". A stored NaN or infinity gets one
// fixed text, which no row expects, so a host that kept such a value fails the comparison.
std::string text(host::Single v) { return std::isfinite(v) ? std::to_string(v) : "not finite"; }
std::string text(bool v) { return v ? "true" : "false"; }
std::string text(const host::String& s) { return host::toUtf8(s); }
// Joins name and size, as in "Arial 12.000000". The reference is followed without a test, so a
// label must have a font whenever it is read.
std::string text(const host::FontRef& f) { return host::toUtf8(f->name()) + " " + text(f->size()); }

template <typename Constituent>
struct Row {
    const char* what;
    // Makes one write and returns the setter's own answer, which is compared with status.
    std::function<Status(Constituent&)> write;
    Status status;
    // Runs after the write whether it was accepted or refused, so that a refusal can be shown to
    // have changed nothing.
    std::function<std::string(const Constituent&)> read;
    std::string expected;  // what read gives after the write
};

// The rows run in order on one constituent and build on each other: a refused row expects the
// value the last accepted one left. BackColor is set to 0x8000001E, the next write of 0x8000001F
// is refused, and the colour still reads 0x8000001E. Moving or removing a row can therefore change
// what later rows should expect.
template <typename Constituent>
void runRows(Constituent& constituent, std::initializer_list<Row<Constituent>> rows)
{
    for (const Row<Constituent>& row : rows) {
        // Adds the row's name to a failure message, which would otherwise point at the same two
        // lines for every row.
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.write(constituent), row.status);
        EXPECT_EQ(row.read(constituent), row.expected);
    }
}

using L = host::Label;
using N = host::Line;
using T = host::Timer;
constexpr Status Ok = Status::Ok;
constexpr Status Invalid = Status::InvalidPropertyValue;

// --- every property -------------------------------------------------------------------------

TYPED_TEST(BothHosts, LabelProperties)
{
    auto caption = [](const L& l) { return text(l.caption()); };
    auto back = [](const L& l) { return text(l.backColor()); };
    auto fore = [](const L& l) { return text(l.foreColor()); };
    auto style = [](const L& l) { return std::to_string(l.backStyle()); };
    auto left = [](const L& l) { return text(l.left()); };
    auto top = [](const L& l) { return text(l.top()); };
    auto width = [](const L& l) { return text(l.width()); };
    auto height = [](const L& l) { return text(l.height()); };
    auto font = [](const L& l) { return text(l.font()); };
    // Kept in a variable because the test looks at this very object again after the rows have run.
    auto arial = host::Font::make(u"Arial", 12, true);
    // The rows go to both sides of each limit. A colour is plain with a high byte of 0, or a
    // system colour from 0x80000000 with an index up to 30 (0x1E); index 31 and the other high
    // bytes tried are refused. Left may be negative, Width and Height may be 0 but not less, and
    // none of the positions and sizes may be NaN or infinite. A null font has its own status,
    // Pointer, and leaves Arial in place.
    runRows<L>(this->host.probe().label("lblProbe"), {
        {"Caption empty", [](L& l) { return l.setCaption(u""); }, Ok, caption, ""},
        {"Caption of two lines", [](L& l) { return l.setCaption(u"a\r\nb"); }, Ok, caption, "a\r\nb"},
        {"Visible false", [](L& l) { return l.setVisible(false); }, Ok, [](const L& l) { return text(l.visible()); }, "false"},
        {"BackColor plain", [](L& l) { return l.setBackColor({0x00FFFFFF}); }, Ok, back, "0x00FFFFFF"},
        {"BackColor system 30", [](L& l) { return l.setBackColor({0x8000001E}); }, Ok, back, "0x8000001E"},
        {"BackColor system 31", [](L& l) { return l.setBackColor({0x8000001F}); }, Invalid, back, "0x8000001E"},
        {"BackColor high byte 1", [](L& l) { return l.setBackColor({0x01000000}); }, Invalid, back, "0x8000001E"},
        {"BackColor all bits", [](L& l) { return l.setBackColor({0xFFFFFFFF}); }, Invalid, back, "0x8000001E"},
        {"ForeColor system 5", [](L& l) { return l.setForeColor({0x80000005}); }, Ok, fore, "0x80000005"},
        {"ForeColor 0x7F000000", [](L& l) { return l.setForeColor({0x7F000000}); }, Invalid, fore, "0x80000005"},
        {"BackStyle 0", [](L& l) { return l.setBackStyle(0); }, Ok, style, "0"},
        {"BackStyle 1", [](L& l) { return l.setBackStyle(1); }, Ok, style, "1"},
        {"BackStyle 2", [](L& l) { return l.setBackStyle(2); }, Invalid, style, "1"},
        {"BackStyle -1", [](L& l) { return l.setBackStyle(-1); }, Invalid, style, "1"},
        {"Font an object", [&](L& l) { return l.setFont(arial); }, Ok, font, "Arial 12.000000"},
        {"Font null", [](L& l) { return l.setFont(nullptr); }, Status::Pointer, font, "Arial 12.000000"},
        {"FontSize", [](L& l) { return l.setFontSize(7); }, Ok, font, "Arial 7.000000"},
        {"Left negative", [](L& l) { return l.setLeft(-245); }, Ok, left, text(-245.0f)},
        {"Left NaN", [](L& l) { return l.setLeft(kNaN); }, Invalid, left, text(-245.0f)},
        {"Left infinite", [](L& l) { return l.setLeft(-kInfinity); }, Invalid, left, text(-245.0f)},
        {"Top large", [](L& l) { return l.setTop(1e7f); }, Ok, top, text(1e7f)},
        {"Top infinite", [](L& l) { return l.setTop(kInfinity); }, Invalid, top, text(1e7f)},
        {"Width 0", [](L& l) { return l.setWidth(0); }, Ok, width, text(0.0f)},
        {"Width 990", [](L& l) { return l.setWidth(990); }, Ok, width, text(990.0f)},
        {"Width negative", [](L& l) { return l.setWidth(-1); }, Invalid, width, text(990.0f)},
        {"Width NaN", [](L& l) { return l.setWidth(kNaN); }, Invalid, width, text(990.0f)},
        {"Height 285", [](L& l) { return l.setHeight(285); }, Ok, height, text(285.0f)},
        {"Height negative", [](L& l) { return l.setHeight(-0.5f); }, Invalid, height, text(285.0f)},
        {"Height infinite", [](L& l) { return l.setHeight(kInfinity); }, Invalid, height, text(285.0f)},
    });
    // The label holds the object it was given and not a copy: the size was 12 when arial was made,
    // and the FontSize row wrote 7 through the label.
    EXPECT_EQ(arial->size(), 7) << "FontSize changes the label's font object itself";
}

TYPED_TEST(BothHosts, LineProperties)
{
    auto x1 = [](const N& n) { return text(n.x1()); };
    auto y1 = [](const N& n) { return text(n.y1()); };
    auto x2 = [](const N& n) { return text(n.x2()); };
    auto y2 = [](const N& n) { return text(n.y2()); };
    auto color = [](const N& n) { return text(n.color()); };
    // Line ends are checked for being finite and not for lying on the surface: 1e6 is accepted on
    // a probe 2700 wide, and so is -600. The line is designed hidden, so the Visible row makes a
    // real change. Colours follow the same rule as a label's.
    runRows<N>(this->host.probe().line("Line1"), {
        {"X1 negative", [](N& n) { return n.setX1(-600); }, Ok, x1, text(-600.0f)},
        {"X1 NaN", [](N& n) { return n.setX1(kNaN); }, Invalid, x1, text(-600.0f)},
        {"Y1", [](N& n) { return n.setY1(1350.5f); }, Ok, y1, text(1350.5f)},
        {"Y1 infinite", [](N& n) { return n.setY1(kInfinity); }, Invalid, y1, text(1350.5f)},
        {"X2 beyond the control", [](N& n) { return n.setX2(1e6f); }, Ok, x2, text(1e6f)},
        {"X2 infinite", [](N& n) { return n.setX2(-kInfinity); }, Invalid, x2, text(1e6f)},
        {"Y2", [](N& n) { return n.setY2(0); }, Ok, y2, text(0.0f)},
        {"Y2 NaN", [](N& n) { return n.setY2(kNaN); }, Invalid, y2, text(0.0f)},
        {"Visible true", [](N& n) { return n.setVisible(true); }, Ok, [](const N& n) { return text(n.visible()); }, "true"},
        {"Color system 15", [](N& n) { return n.setColor({0x8000000F}); }, Ok, color, "0x8000000F"},
        {"Color system 31", [](N& n) { return n.setColor({0x8000001F}); }, Invalid, color, "0x8000000F"},
        {"Color 0xFF000000", [](N& n) { return n.setColor({0xFF000000}); }, Invalid, color, "0x8000000F"},
    });
}

TYPED_TEST(BothHosts, TimerProperties)
{
    auto interval = [](const T& t) { return std::to_string(t.interval()); };
    auto enabled = [](const T& t) { return text(t.enabled()); };
    // Zero is a valid interval and negative ones are not. The smallest Long is written as a
    // subtraction because 2147483648 does not fit an int before the minus sign is applied. Enabled
    // is switched on while the interval is still the largest one, so no tick falls due during the
    // test.
    runRows<T>(this->host.probe().timer("Timer1"), {
        {"Interval 250", [](T& t) { return t.setInterval(250); }, Ok, interval, "250"},
        {"Interval 0", [](T& t) { return t.setInterval(0); }, Ok, interval, "0"},
        {"Interval -1", [](T& t) { return t.setInterval(-1); }, Invalid, interval, "0"},
        {"Interval the largest Long", [](T& t) { return t.setInterval(2147483647); }, Ok, interval, "2147483647"},
        {"Interval the smallest Long", [](T& t) { return t.setInterval(-2147483647 - 1); }, Invalid, interval, "2147483647"},
        {"Enabled true", [](T& t) { return t.setEnabled(true); }, Ok, enabled, "true"},
        {"Enabled false", [](T& t) { return t.setEnabled(false); }, Ok, enabled, "false"},
    });
}

// --- designs: one that breaks a rule is refused and nothing is made -----------------------

// A create call of a site, as a row runs it: its status, and whether it gave an object.
template <typename Object>
std::function<Status(bool& made)> creating(std::function<Status(std::unique_ptr<Object>&)> create)
{
    // The function is captured by copy because the returned one outlives this call. The object is
    // destroyed when the row's call ends, so nothing made by one row remains for the next. Whether
    // it was made is read from the pointer and not from the status, which exposes a site that
    // refuses a design yet hands out an object.
    return [create](bool& made) {
        std::unique_ptr<Object> object;
        Status status = create(object);
        made = object != nullptr;
        return status;
    };
}

TYPED_TEST(BothHosts, DesignsThatBreakARule)
{
    host::Site& site = this->host.bareSite();
    // Copies of valid designs, from which the rows below derive the broken ones.
    const host::LabelDesign label = kProbeLabels[0];
    const host::LineDesign line = kProbeLines[0];
    const host::TimerDesign timer{.name = "Timer1", .interval = 1000};
    struct DesignRow {
        const char* what;
        // Tries the design on the site and reports through made whether something came of it.
        std::function<Status(bool& made)> create;
        Status status;
    };
    // The design is captured by value, as the parameter is gone when the row runs. The site is
    // captured by reference and belongs to the fixture, which outlives the rows.
    auto makeLabel = [&](host::LabelDesign d) {
        return creating<host::Label>([&site, d](auto& out) { return site.createLabel(d, out); });
    };
    auto makeLine = [&](host::LineDesign d) {
        return creating<host::Line>([&site, d](auto& out) { return site.createLine(d, out); });
    };
    auto makeTimer = [&](host::TimerDesign d) {
        // The tick handler does nothing but succeed; these rows are about creation alone.
        return creating<host::Timer>([&site, d](auto& out) { return site.createTimer(d, [] { return Ok; }, out); });
    };
    // Changes a copy of the valid design in one place, so a refusal can come from that place
    // alone: with the width at -1, the colours, style and font are still the accepted ones.
    auto withLabel = [&](auto change) { host::LabelDesign d = label; change(d); return d; };
    auto withLine = [&](auto change) { host::LineDesign d = line; change(d); return d; };
    auto surface = [&](auto change) {
        host::SurfaceDesign d = kProbeClass.design.surface;
        change(d);
        // Setting up a surface yields no object, so made has to be taken from the status here.
        return [&site, d](bool& made) {
            Status status = site.initSurface(d);
            made = host::succeeded(status);  // the surface took the settings
            return status;
        };
    };
    // Each kind begins with its design unchanged, which must be accepted; without that row, a site
    // refusing everything would pass the others. The fill style 2 needs a cast because a plain
    // number does not convert to the enumeration.
    const DesignRow rows[] = {
        {"label as designed", makeLabel(label), Ok},
        {"label back colour system 31", makeLabel(withLabel([](auto& d) { d.backColor = {0x8000001F}; })), Invalid},
        {"label fore colour 0x01000000", makeLabel(withLabel([](auto& d) { d.foreColor = {0x01000000}; })), Invalid},
        {"label BackStyle 2", makeLabel(withLabel([](auto& d) { d.backStyle = 2; })), Invalid},
        {"label negative width", makeLabel(withLabel([](auto& d) { d.width = -1; })), Invalid},
        {"label NaN height", makeLabel(withLabel([](auto& d) { d.height = kNaN; })), Invalid},
        {"label infinite left", makeLabel(withLabel([](auto& d) { d.left = kInfinity; })), Invalid},
        {"line as designed", makeLine(line), Ok},
        {"line colour 0xFF000000", makeLine(withLine([](auto& d) { d.color = {0xFF000000}; })), Invalid},
        {"line NaN end", makeLine(withLine([](auto& d) { d.y2 = kNaN; })), Invalid},
        {"timer as designed", makeTimer(timer), Ok},
        {"timer interval -1", makeTimer({.name = "Timer1", .interval = -1}), Invalid},
        {"surface as designed", surface([](auto&) {}), Ok},
        {"surface fill colour system 31", surface([](auto& d) { d.fillColor = {0x8000001F}; }), Invalid},
        {"surface FillStyle 2", surface([](auto& d) { d.fillStyle = static_cast<host::FillStyle>(2); }), Invalid},
        {"surface negative height", surface([](auto& d) { d.height = -1; }), Invalid},
    };
    for (const DesignRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Starts as false for each row, so a result cannot carry over from the one before.
        bool made = false;
        EXPECT_EQ(row.create(made), row.status);
        // Status and object must agree: Ok comes with an object, and a refusal with none.
        EXPECT_EQ(made, host::succeeded(row.status));
    }
}

// A design that names no font gets the form's font; one that names a font gets a new
// object with the design's attributes.
TYPED_TEST(BothHosts, DesignFontsAreTheFormsOrTheirOwn)
{
    host::Site& site = this->host.bareSite();
    host::LabelDesign unnamed = kProbeLabels[0];
    // An empty font design has no name, which is what makes the site fall back on the form's font.
    unnamed.font = {};
    std::unique_ptr<host::Label> plain, named;
    ASSERT_EQ(site.createLabel(unnamed, plain), Ok);
    ASSERT_EQ(site.createLabel(kProbeLabels[0], named), Ok);
    EXPECT_EQ(plain->font()->attributes(), site.ambient().font()->attributes());
    EXPECT_EQ(plain->font()->name(), u"MS Sans Serif");
    // The extra parentheses keep the commas inside the braces from being read as separators of the
    // macro's arguments.
    EXPECT_EQ(named->font()->attributes(), (host::Font::Attributes{u"Times New Roman", 7.5f, true}));
    // Compares the references and not the attributes: the named label has a font object apart from
    // the one the unnamed label shows.
    EXPECT_NE(plain->font(), named->font());
}

}  // namespace
