// The widget host's scenes, and the documents', counted under callgrind (counted_scene.h):
// instruction counts repeat from run to run, unlike times on a busy machine.
//
//   bench_instructions SCENE REPEATS      prints "SCENE REPEATS UNITS"

#include <QImage>
#include <stdexcept>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QUiLoader>

#include "bench/instructions/counted_scene.h"
#include "bench/reference/plain_widgets.h"
#include "bench/scenes/scenes.h"
#include "container/qt/services/timer_hub.h"
#include "container/qt/widgets/form_widget.h"
#include "container/document/form_document.h"

#include <nlohmann/json.hpp>

namespace {

using counted::measure;
using counted::Scene;

// A plain widget shown, past its first frames, then stepped as a QTimer would step it.
template <typename Widget>
void measureReference(int repeats, reference::Face face, int warmUp)
{
    Widget widget(face);
    widget.show();
    // The lambda holds the widget by reference, so the widget is declared before the driver and
    // outlives it.
    reference::TimerDriven driven([&] { widget.step(); });
    auto step = [&] { driven.step(); };
    // These steps run before measure, which keeps the first frames and the filling of a cached
    // face out of the repeats. The table passes 60 for the clocks and 360 for the compasses.
    for (int i = 0; i < warmUp; ++i) step();
    measure(repeats, step);
}

// A form of count clocks, each with what the sample form's clock saves.
doc::FormDocument clockForm(int count)
{
    doc::FormDocument form;
    form.name = "Clocks";
    form.width = 6360;
    form.height = 3135;
    form.font = {.name = u"MS Sans Serif", .size = 8.25f};
    // Made once, outside the loop: the Font property of each entry is built from this same
    // reference, so a form of 1000 clocks starts from one font object, not 1000.
    host::ObjectRef font = host::Font::make(u"Arial", 7, true);
    // Names count from 1, so clockForm(3) holds Clock1, Clock2 and Clock3 and no name repeats. The
    // position is the same for all of them: the clocks lie on top of each other at 120, 120.
    for (int i = 0; i < count; ++i)
        form.controls.push_back({.name = "Clock" + std::to_string(i + 1), .classId = "Delvaro.Clock",
                                 .left = 120, .top = 120, .width = 3060, .height = 2895,
                                 .properties = {{u"Hours", host::Double{10.145}},
                                                {u"Minutes", host::Double{8.700000000000045}},
                                                {u"BorderColor", host::Long{8882055}},
                                                {u"TimerStart", host::Variant(host::Boolean::True)},
                                                {u"DigitalBackColor", host::Long{-2147483643}},
                                                {u"DigitalForeColor", host::Long{192}},
                                                {u"ZonaVisible", host::Variant(host::Boolean::True)},
                                                {u"Font", host::Variant(font)}}});
    return form;
}

// The document written to a temporary file; its path.
QString writeTemporary(const doc::FormDocument& form)
{
    std::string text, error;
    if (!doc::serialize(form, text, error)) throw std::runtime_error(error);
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/bench-XXXXXX.ctlform"));
    // With automatic removal on, the destructor would delete the file as this function returns,
    // before the caller could load it. The caller therefore owns the file and removes it by the
    // returned path.
    file.setAutoRemove(false);
    // A short write counts as a failure too: write returns the number of bytes taken, or -1, and
    // either differs from the size of the text.
    if (!file.open() || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        throw std::runtime_error("writing a temporary form");
    // The path is copied out first; then the destructor closes the file, which flushes what is
    // still buffered, so the caller reads a complete document.
    return file.fileName();
}

// A .ui form of count QDials in a grid, each with a few properties set, as Qt's designer
// writes them.
QByteArray dialsUi(int count)
{
    QByteArray ui = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>Dials</class>\n"
                    " <widget class=\"QWidget\" name=\"Dials\">\n";
    // Dial i goes to column i % 32 and row i / 32. For i = 33 that is column 1, row 1, so x = 204
    // and y = 193.
    const int columns = 32;
    for (int i = 0; i < count; ++i) {
        // Each arg call fills the lowest-numbered marker left, so the calls must follow the order
        // name, x, y, value. The value i % 60 stays within the maximum of 59: dial 61 (i = 60)
        // starts again at 0.
        ui += QStringLiteral("  <widget class=\"QDial\" name=\"dial%1\">\n"
                             "   <property name=\"geometry\"><rect><x>%2</x><y>%3</y><width>204</width><height>193</height></rect></property>\n"
                             "   <property name=\"maximum\"><number>59</number></property>\n"
                             "   <property name=\"value\"><number>%4</number></property>\n"
                             "   <property name=\"notchesVisible\"><bool>true</bool></property>\n"
                             "   <property name=\"wrapping\"><bool>true</bool></property>\n"
                             "  </widget>\n")
                  .arg(i + 1).arg((i % columns) * 204).arg((i / columns) * 193).arg(i % 60)
                  .toUtf8();
    }
    ui += " </widget>\n</ui>\n";
    return ui;
}

// The number in each entry is how many ticks or steps one repeat covers, so a total can be brought
// down to one unit: 5 repeats of clock-form-100 make 500 clock ticks. What a lambda builds before
// it calls measure is preparation and stays out of the repeats.
const Scene kScenes[] = {
    {"clock-tick", "one clock tick: GetTime, PrintClock, replay into the backing store", 1,
     [](int repeats) {
         scenes::ClockScene scene;
         measure(repeats, [&] { scene.tick(); });
     }},
    {"sample-clock-tick", "the sample form's clock (zone caption, read-out) ticking on the real timer path", 1,
     [](int repeats) {
         scenes::SampleClockScene scene;
         measure(repeats, [&] { scene.tick(); });
     }},
    {"clock-frame-without-layer", "the same frame painted in full, no cached layer", 1,
     [](int repeats) {
         scenes::ClockScene scene;
         // Sized in the widget's logical pixels, with no device pixel ratio applied, and allocated
         // once so that the repeats paint into the same image.
         QImage image(scene.widget().size(), QImage::Format_ARGB32_Premultiplied);
         measure(repeats, [&] { scene.paintWithoutLayer(image); });
     }},
    {"clock-form-10", "a round of ticks of 10 clocks on one form", 10,
     [](int repeats) {
         scenes::ClockForm form(10, false);
         measure(repeats, [&] { form.tickAll(); });
     }},
    {"clock-form-100", "a round of ticks of 100 clocks on one form", 100,
     [](int repeats) {
         scenes::ClockForm form(100, false);
         measure(repeats, [&] { form.tickAll(); });
     }},
    {"clock-form-1000", "a round of ticks of 1000 clocks on one form", 1000,
     [](int repeats) {
         scenes::ClockForm form(1000, false);
         measure(repeats, [&] { form.tickAll(); });
     }},
    {"compass-step", "a compass animation step without its pause", scenes::CompassScene::kSteps,
     [](int repeats) {
         scenes::CompassScene scene;
         measure(repeats, [&] { scene.animate(); });
     }},
    {"document-save-1000", "a form document of 1000 clocks checked and written as text", 1,
     [](int repeats) {
         // Built before measure, so the repeats hold the serializing and not the making of 1000
         // entries.
         doc::FormDocument form = clockForm(1000);
         std::string text, error;
         measure(repeats, [&] {
             if (!doc::serialize(form, text, error)) throw std::runtime_error(error);
         });
     }},
    {"form-load-1000", "FormWidget::loadFile of a form of 1000 clocks, the form hidden", 1,
     [](int repeats) {
         // No wall-clock tick among the counted ones: the clocks' timers wait.
         qthost::TimerHub::instance().hold(true);
         const QString path = writeTemporary(clockForm(1000));
         // What a process does once (the font database, the controls' libraries) goes by
         // in a load of one clock first, as the reference's first load of one dial.
         {
             const QString one = writeTemporary(clockForm(1));
             qthost::FormWidget warm;
             QString error;
             if (!warm.loadFile(scenes::loader(), one, &error)) throw std::runtime_error(error.toStdString());
             QFile::remove(one);
         }
         // The forms are constructed before measure and destroyed after it, so the repeats hold
         // neither. Each load also gets a form that has loaded nothing yet.
         std::vector<std::unique_ptr<qthost::FormWidget>> forms;
         for (int i = 0; i < repeats; ++i) forms.push_back(std::make_unique<qthost::FormWidget>());
         // Picks a new form for each repeat: with 3 repeats the loads go into forms 0, 1 and 2.
         // The lambda must not run more than repeats times, or the index passes the end of the
         // vector.
         int next = 0;
         measure(repeats, [&] {
             QString error;
             if (!forms[next++]->loadFile(scenes::loader(), path, &error)) throw std::runtime_error(error.toStdString());
         });
         QFile::remove(path);
     }},
    {"reference-uiloader-1000", "QUiLoader: a form of 1000 QDials loaded from its .ui file", 1,
     [](int repeats) {
         const QByteArray ui = dialsUi(1000);
         QUiLoader uiLoader;
         // Keeps the loaded forms alive until measure is done, so deleting 1000 dials is not part
         // of a repeat. Unlike in form-load-1000, the top widget is created inside the measured
         // load.
         std::vector<std::unique_ptr<QWidget>> forms;
         {
             QBuffer buffer;
             buffer.setData(dialsUi(1));
             buffer.open(QIODevice::ReadOnly);
             std::unique_ptr<QWidget> warm(uiLoader.load(&buffer));
         }
         measure(repeats, [&] {
             // A new buffer per repeat starts reading at position 0; one that had been read would
             // stand at its end. The data is set before open, since QBuffer does not accept new
             // data while open.
             QBuffer buffer;
             buffer.setData(ui);
             buffer.open(QIODevice::ReadOnly);
             forms.emplace_back(uiLoader.load(&buffer));
             if (!forms.back()) throw std::runtime_error("QUiLoader: " + uiLoader.errorString().toStdString());
         });
     }},
    // The references: the same primitives drawn by plain QPainter widgets.
    {"reference-clock-full", "plain QPainter: a clock frame drawn in full", 1,
     [](int repeats) { measureReference<reference::PlainClock>(repeats, reference::Face::Full, 60); }},
    {"reference-clock-cached", "plain QPainter: a clock frame over its cached face", 1,
     [](int repeats) { measureReference<reference::PlainClock>(repeats, reference::Face::Cached, 60); }},
    {"reference-compass-full", "plain QPainter: a compass frame drawn in full", 1,
     [](int repeats) { measureReference<reference::PlainCompass>(repeats, reference::Face::Full, 360); }},
    {"reference-compass-cached", "plain QPainter: a compass frame over its cached face", 1,
     [](int repeats) { measureReference<reference::PlainCompass>(repeats, reference::Face::Cached, 360); }},
    {"reference-json-dump-1000", "nlohmann::json: the same document of 1000 clocks dumped, indented", 1,
     [](int repeats) {
         std::string text, error;
         if (!doc::serialize(clockForm(1000), text, error)) throw std::runtime_error(error);
         // The ordered variant keeps the keys in the order of the text, where plain nlohmann::json
         // would sort them, so the dump writes the members in the document's own order.
         auto json = nlohmann::ordered_json::parse(text);
         measure(repeats, [&] { text = json.dump(2); });
     }},
    {"document-read-1000", "a form document of 1000 clocks read from its text and checked", 1,
     [](int repeats) {
         std::string text, error;
         if (!doc::serialize(clockForm(1000), text, error)) throw std::runtime_error(error);
         measure(repeats, [&] {
             // Declared inside the lambda, so each repeat fills an empty form and its destruction
             // is counted along with the reading.
             doc::FormDocument form;
             if (!doc::parse(text, "clocks", {}, form, error)) throw std::runtime_error(error);
         });
     }},
    {"reference-json-parse-1000", "nlohmann::json: the same document of 1000 clocks parsed into its tree", 1,
     [](int repeats) {
         std::string text, error;
         if (!doc::serialize(clockForm(1000), text, error)) throw std::runtime_error(error);
         // The tree is built and freed within the repeat, as the form is in document-read-1000, so
         // both counts include the release of their memory.
         measure(repeats, [&] { nlohmann::json json = nlohmann::json::parse(text); });
     }},
};

}  // namespace

int main(int argc, char** argv) { return counted::runScene("bench_instructions", kScenes, argc, argv); }
