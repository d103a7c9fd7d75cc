#pragma once
// Controls in Qt widgets for the tests: created straight from their class tables (no
// registry), sited in a ControlWidget at a fixed time, with helpers to look at pixels.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QMenu>
#include <memory>

#include "clock/clock_class.h"
#include "compass/module.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/render/render.h"
#include "runtime/server.h"

namespace qttest {

// A clock the test moves by hand.
class SettableTime final : public host::TimeSource {
public:
    explicit SettableTime(QDateTime at) : at_(std::move(at)) {}
    void set(QDateTime at) { at_ = std::move(at); }
    host::Single secondsSinceMidnight() override
    {
        return static_cast<host::Single>(at_.time().msecsSinceStartOfDay() / 1000.0);
    }
    host::Date now() override;

private:
    QDateTime at_;
};

inline const QDateTime kMorning(QDate(2026, 12, 18), QTime(10, 8, 15));

// Creates cls of module and sites it in widget, new (first-time initialisation) and at its
// design size.
inline void attach(qthost::ControlWidget& widget, const rt::ModuleDescription& module,
                   const rt::ClassDescription& cls)
{
    void* raw = nullptr;
    ASSERT_EQ(rt::createInstance(module, cls, rt::Control::iid, &raw), host::Status::Ok);
    QString error;
    ASSERT_TRUE(widget.attach(rt::Ref<rt::Control>::adopt(static_cast<rt::Control*>(raw)), nullptr, &error))
        << error.toStdString();
}

inline void attachClock(qthost::ControlWidget& widget) { attach(widget, varnolt::kModule, varnolt::kClockClass); }
inline void attachCompass(qthost::ControlWidget& widget) { attach(widget, sorvent::kModule, sorvent::kBussolaClass); }

// The colour at (x, y) logical pixels of image, whatever its pixel ratio.
inline QColor pixelAt(const QImage& image, double x, double y)
{
    qreal ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
}

// Channels within tolerance of each other.
inline ::testing::AssertionResult near(const QColor& actual, const QColor& expected, int tolerance = 8)
{
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.name().toStdString() << " is not "
                                         << expected.name().toStdString();
}

// Paint events that reach a widget, with the part of it each repaints.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
    std::vector<QRegion> regions;
    // How many repainted only part of the widget.
    long partial() const;
    bool lastWasWhole() const;

protected:
    bool eventFilter(QObject*, QEvent* event) override;

private:
    QWidget& widget_;
};

// Lets posted events, repaints among them, run.
void settle();

// Expects what widget shows on screen now (its backing store, where repaints of parts build
// on what earlier ones left) to be, pixel for pixel, what a repaint of the whole widget
// paints, on screen and into an image.
void expectSameAsAFullRepaint(QWidget& widget, const PaintRecorder& recorder);

// The popup menu that is open now, or null.
QMenu* openMenu();

inline QColor rgb(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace qttest
