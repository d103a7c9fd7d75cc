// A Qt application built against the installed package: it creates a clock and a compass
// through the installed registry, reads and writes their properties, renders frames and
// looks at pixels; and uses the package's own time sources and its default loader. Run
// offscreen; prints one line per check, exits 1 when one fails.
#include <QApplication>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "container/qt/services/time_services.h"
#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/default_loader.h"
#include "host/site.h"
#include "runtime/loader.h"
#include "runtime/registry_search.h"

namespace {

int failures = 0;

void check(bool ok, const char* what, const QString& detail = {})
{
    std::printf("%s: %s%s%s\n", ok ? "ok" : "FAILED", what, detail.isEmpty() ? "" : ": ",
                qPrintable(detail));
    if (!ok) ++failures;
}

// 10:08:15 on a fixed day: the clock's second hand points straight right.
class FixedTime final : public host::TimeSource {
public:
    host::Single secondsSinceMidnight() override { return 10 * 3600 + 8 * 60 + 15; }
    host::Date now() override
    {
        return {QDate(1899, 12, 30).daysTo(QDate(2026, 12, 18)) + secondsSinceMidnight() / 86400.0};
    }
};

QImage frame(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 &&
           std::abs(a.blue() - b.blue()) <= 8;
}

void clock(rt::Loader& loader)
{
    qthost::ControlWidget clock;
    clock.setTimeSource(std::make_shared<FixedTime>());
    QString error;
    check(clock.create(loader, "Delvaro.Clock", &error), "create Delvaro.Clock", error);
    if (!clock.isLoaded()) return;

    check(clock.get("Seconds").toInt() == 15, "the clock reads the seconds of its time source",
          clock.get("Seconds").toString());
    check(clock.put("ZonaVisible", true) == host::Status::Ok && clock.get("ZonaVisible").toBool(),
          "ZonaVisible written and read back");

    // At the design size (3060 x 2895 twips) the dial's centre is (1530, 1447.5); the second
    // hand (red) reaches 941 twips to the right of it.
    const double tpp = clock.twipsPerPixel();
    QImage image = frame(clock);
    QColor hand = image.pixelColor(int((1530 + 0.75 * 941.2) / tpp), int(1447.5 / tpp));
    check(near(hand, QColor(255, 0, 0)), "the second hand is drawn red, pointing right", hand.name());
}

void compass(rt::Loader& loader)
{
    qthost::ControlWidget compass;
    QString error;
    check(compass.create(loader, "Sorvent.Bussola", &error), "create Sorvent.Bussola", error);
    if (!compass.isLoaded()) return;

    QImage image = frame(compass);
    check(near(image.pixelColor(3, 3), QColor(0xC0, 0xFF, 0xC0)), "the compass's light green background",
          image.pixelColor(3, 3).name());

    // The needle turns to 90 degrees (east) one degree per step, without pausing.
    host::Status status = compass.put("Delay", 0);
    if (status == host::Status::Ok) status = compass.put("ImpostaAnglo", 90);
    if (status == host::Status::Ok) compass.call("DisegnaLancetta", {}, &status);
    check(status == host::Status::Ok, "DisegnaLancetta turns the needle to 90 degrees");
    image = frame(compass);
    int bluest = -255;
    for (int x = image.width() / 2 + 5; x < image.width() * 3 / 4; ++x)
        for (int y = image.height() / 2 - 2; y <= image.height() / 2 + 2; ++y) {
            QColor c = image.pixelColor(x, y);
            bluest = std::max(bluest, c.blue() - c.red());
        }
    check(bluest > 50, "the needle's blue spine points east", QString::number(bluest));
}

// The time sources of time_services.h and the loader of default_loader.h, as the installed
// library exports them.
void packageTimeSources()
{
    qthost::ControlWidget clock;
    std::optional<QDateTime> at = qthost::parseFixedTime("2026-12-18 10:08:30");
    check(at.has_value(), "parseFixedTime reads a date and time");
    if (!at) return;
    clock.setTimeSource(std::make_shared<qthost::FixedTime>(*at));
    QString error;
    check(clock.create(qthost::defaultLoader(), "Delvaro.Clock", &error), "create Delvaro.Clock by the default loader",
          error);
    if (!clock.isLoaded()) return;
    check(clock.get("Seconds").toInt() == 30, "the clock reads the seconds of a qthost::FixedTime",
          clock.get("Seconds").toString());

    // The zones' reference is UTC + 1 hour, whatever the machine's time zone.
    qthost::SystemTime zones(qthost::TimeReference::Zones,
                             [] { return QDateTime(QDate(2026, 12, 18), QTime(12, 0), Qt::UTC); });
    check(zones.secondsSinceMidnight() == 13 * 3600, "qthost::SystemTime reads the zones' time",
          QString::number(zones.secondsSinceMidnight()));
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    {
        rt::Loader loader(rt::defaultRegistryFiles());
        clock(loader);
        compass(loader);
    }
    packageTimeSources();
    return failures == 0 ? 0 : 1;
}
