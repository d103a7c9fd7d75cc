// A control built in a hidden widget (a form being loaded, a paste, `ctlhost run` starting)
// has the repaints its frames ask for worked out once, when it is built. What it shows and
// what it tells the form must be what a control built in a shown widget, whose every frame
// is repainted as it comes, shows and tells.

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

#include "container/qt/services/replay.h"
#include "container/qt/services/timer_hub.h"
#include "container/qt/services/twips.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"
#include "container/qt/widgets/sample_form.h"
#include "tests/qt/qt_fixture.h"

namespace {

QImage onScreen(QWidget& window)
{
    // Only one of the windows compared is active; the focus frame would tell them apart.
    qttest::settle();
    if (QWidget* focused = window.focusWidget()) focused->clearFocus();
    qttest::settle();
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool sameFrame(const display::DisplayList& a, const display::DisplayList& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const display::Op& x, const display::Op& y) { return qthost::sameOp(x, y); });
}

doc::Property property(const char16_t* key, host::Variant value) { return {key, std::move(value)}; }

doc::ControlEntry clockEntry(std::string name, host::Single left, host::Single top, host::Single width,
                             host::Single height, std::vector<doc::Property> properties)
{
    return {.name = std::move(name), .classId = "Delvaro.Clock", .left = left, .top = top, .width = width,
            .height = height, .properties = std::move(properties)};
}

doc::ControlEntry compassEntry(std::string name, host::Single left, host::Single top, host::Single width,
                               host::Single height)
{
    return {.name = std::move(name), .classId = "Sorvent.Bussola", .left = left, .top = top, .width = width,
            .height = height, .properties = {}};
}

// Clocks and compasses that overlap, at sizes of their own, the clocks with colours, zones,
// captions, letters and read-out looks other than their defaults.
doc::FormDocument mixedForm()
{
    doc::FormDocument form;
    form.name = "Mixed";
    form.width = 9000;
    form.height = 6000;
    form.font = {.name = u"MS Sans Serif", .size = 8.25f};
    form.backColor = host::Color{0x00E0F0FF};
    host::ObjectRef bold = host::Font::make(u"Arial", 9, true);
    form.controls = {
        clockEntry("Clock1", 120, 120, 3060, 2895,
                   {property(u"BackColor", host::Long{0x00C0FFC0}), property(u"HourColor", host::Long{0x000000FF}),
                    property(u"TimerStart", host::Variant(host::Boolean::True)),
                    property(u"ZonaVisible", host::Variant(host::Boolean::True)),
                    property(u"DigitalForeColor", host::Long{192}), property(u"Font", host::Variant(bold))}),
        clockEntry("Clock2", 2400, 900, 4200, 2400,
                   {property(u"ShowLetters", host::Variant(host::Boolean::False)),
                    property(u"TimerStart", host::Variant(host::Boolean::True)),
                    property(u"FusoOrario", host::Integer{4}),
                    property(u"ZonaFusoOrario", host::String(u"[GMT +04] Dubai")),
                    property(u"ZonaVisible", host::Variant(host::Boolean::True)),
                    property(u"BackStyle", host::Integer{1}), property(u"DigitalBackColor", host::Long{0x0080FFFF}),
                    property(u"BorderColor", host::Long{0x00FF0000})}),
        compassEntry("Bussola1", 5400, 300, 2700, 2700),
        clockEntry("Clock3", 600, 3000, 1800, 2600,
                   {property(u"MinuteTickColor", host::Long{0x00008000}),
                    property(u"ZonaFusoOrario", host::String(u""))}),
        compassEntry("Bussola2", 3300, 3300, 1500, 2100),
        compassEntry("Bussola3", 6600, 3600, 2100, 1800),
    };
    return form;
}

// What the sample form (`ctlhost run` without a form) saves.
doc::FormDocument sampleForm(rt::Loader& loader, const std::shared_ptr<host::TimeSource>& time)
{
    qthost::FormWidget form;
    form.setTimeSource(time);
    QString error;
    doc::FormDocument document;
    EXPECT_TRUE(qthost::buildSampleForm(form, loader, false, &error)) << error.toStdString();
    EXPECT_TRUE(form.toDocument(document, &error)) << error.toStdString();
    return document;
}

class LoadOnceTest : public ::testing::Test {
protected:
    // The document's controls built one by one in widgets already shown on a shown form, so
    // that every frame each control draws while it reads its properties is repainted.
    void buildShown(qthost::FormWidget& form, const doc::FormDocument& document)
    {
        form.readFormFields(document);
        form.setTimeSource(time);
        form.setAttribute(Qt::WA_ShowWithoutActivating);
        form.show();
        const double tpp = form.twipsPerPixel();
        for (const doc::ControlEntry& entry : document.controls) {
            auto* widget = new qthost::ControlWidget(&form);
            widget->setObjectName(QString::fromStdString(entry.name));
            widget->setAmbient(form.userMode(), form.formFont());
            widget->setTimeSource(time);
            widget->setTimeReference(form.timeReference());
            widget->move(qthost::toPixels(QPointF(entry.left, entry.top), tpp));
            widget->show();
            QString error;
            ASSERT_TRUE(widget->load(loader, entry, &error)) << error.toStdString();
        }
        form.applyTabOrder();
    }

    std::shared_ptr<qttest::SettableTime> time = std::make_shared<qttest::SettableTime>(qttest::kMorning);
    rt::Loader loader{{CTL_TEST_REGISTRY}};
};

TEST_F(LoadOnceTest, AFormLoadedHiddenShowsWhatControlsRepaintedFrameByFrameShow)
{
    const struct {
        const char* what;
        doc::FormDocument document;
    } forms[] = {{"the sample form", sampleForm(loader, time)}, {"clocks and compasses", mixedForm()}};
    // The clocks tick when the test says.
    qthost::TimerHub::instance().hold(true);
    for (const auto& [what, document] : forms) {
        SCOPED_TRACE(what);
        time->set(qttest::kMorning);
        qthost::FormWidget loaded;
        loaded.setTimeSource(time);
        QString error;
        ASSERT_TRUE(loaded.load(loader, document, &error)) << error.toStdString();
        // Not activated, so that no control takes the focus and repaints its frame.
        loaded.setAttribute(Qt::WA_ShowWithoutActivating);
        loaded.show();
        const QImage shownLoaded = onScreen(loaded);

        qthost::FormWidget built;
        buildShown(built, document);
        ASSERT_EQ(built.controls().size(), loaded.controls().size());
        const QImage shownBuilt = onScreen(built);
        ASSERT_EQ(shownLoaded.size(), shownBuilt.size());
        EXPECT_TRUE(shownLoaded == shownBuilt);
        // Each control ends on the same frame.
        for (qsizetype i = 0; i < built.controls().size(); ++i) {
            SCOPED_TRACE(built.controls()[i]->objectName().toStdString());
            EXPECT_TRUE(sameFrame(loaded.controls()[i]->displayList(), built.controls()[i]->displayList()));
        }
        // A tick repaints only what changed, building on what the first paints left: the
        // running clocks tick at a later time, and both forms still agree.
        time->set(qttest::kMorning.addSecs(3));
        qthost::TimerHub::instance().fireNow(1000);
        const QImage laterLoaded = onScreen(loaded);
        EXPECT_TRUE(laterLoaded == onScreen(built));
        EXPECT_FALSE(laterLoaded == shownLoaded);
    }
    qthost::TimerHub::instance().hold(false);
}

// What a control tells the widget while it is made and reads its properties: its property
// changes and its events, in their order.
QStringList notificationsOfLoad(qthost::ControlWidget& widget, rt::Loader& loader, const doc::ControlEntry& entry)
{
    QStringList told;
    QObject::connect(&widget, &qthost::ControlWidget::propertyChanged,
                     [&](const QString& name) { told << QStringLiteral("changed ") + name; });
    QObject::connect(&widget, &qthost::ControlWidget::eventRaised,
                     [&](const QString& name) { told << QStringLiteral("event ") + name; });
    QString error;
    EXPECT_TRUE(widget.load(loader, entry, &error)) << error.toStdString();
    return told;
}

TEST_F(LoadOnceTest, AControlBuiltHiddenTellsWhatOneBuiltShownTells)
{
    const doc::FormDocument form = mixedForm();
    const struct {
        const doc::ControlEntry& entry;
        QStringList expected;
    } rows[] = {
        // Creation puts BackColor; reading puts Hours, Minutes, Seconds and BackColor, the
        // zone caption raises CambioZona, then Picture's and Font's puts.
        {form.controls[0],
         {"changed BackColor", "changed Hours", "changed Minutes", "changed Seconds", "changed BackColor",
          "event CambioZona", "changed Picture", "changed Font"}},
        {form.controls[1],
         {"changed BackColor", "changed Hours", "changed Minutes", "changed Seconds", "changed BackColor",
          "event CambioZona", "changed Picture", "changed Font"}},
        // An empty caption raises nothing.
        {form.controls[3],
         {"changed BackColor", "changed Hours", "changed Minutes", "changed Seconds", "changed BackColor",
          "changed Picture", "changed Font"}},
        {form.controls[2], {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry.name);
        qthost::ControlWidget hidden;
        hidden.setTimeSource(time);
        const QStringList toldHidden = notificationsOfLoad(hidden, loader, row.entry);

        qthost::ControlWidget shown;
        shown.setTimeSource(time);
        shown.show();
        const QStringList toldShown = notificationsOfLoad(shown, loader, row.entry);

        EXPECT_TRUE(toldHidden == toldShown) << toldHidden.join(u", ").toStdString() << " against "
                                             << toldShown.join(u", ").toStdString();
        EXPECT_TRUE(toldHidden == row.expected) << toldHidden.join(u", ").toStdString();
    }
}

}  // namespace
