// The sample of docs/embedding.md: a clock and a compass in a window, a slider that turns
// the compass, a label that shows the clock's zone and a button that stops the clock at a
// fixed time.
#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QWidget>
#include <ctlhost/clock.h>
#include <ctlhost/compass.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;

    // Each typed widget creates its control through the registry: the user's, then the
    // one installed with the controls.
    auto* clock = new ctlhost::Clock;
    auto* compass = new ctlhost::Compass;
    for (ctlhost::TypedControl* control : {static_cast<ctlhost::TypedControl*>(clock),
                                           static_cast<ctlhost::TypedControl*>(compass)})
        if (!control->isLoaded()) {
            qCritical("%s", qPrintable(control->errorString()));  // "cannot create ..."
            return 1;
        }

    // The zone the user picks from the clock's menu (a click on the clock) shows below it.
    auto* zone = new QLabel(QStringLiteral("Click the clock to pick a zone"));
    clock->setZonaVisible(true);
    QObject::connect(clock, &ctlhost::Clock::cambioZona, zone,
                     [=] { zone->setText(clock->zonaFusoOrario()); });

    // The slider sets the heading and turns the needle to it.
    auto* heading = new QSlider(Qt::Horizontal);
    heading->setRange(0, 359);
    compass->setDelay(0);  // no pause between the needle's steps
    QObject::connect(heading, &QSlider::valueChanged, compass, [=](int degrees) {
        compass->setImpostaAnglo(degrees);
        compass->disegnaLancetta();
    });

    // The button stops the clock at 10:08:15.
    auto* fixed = new QPushButton(QStringLiteral("Stop at 10:08:15"));
    QObject::connect(fixed, &QPushButton::clicked, clock, [=] {
        clock->setTimerStart(false);
        clock->setClockTime(QDateTime(QDate::currentDate(), QTime(10, 8, 15)));
        clock->printClock();
    });

    auto* controls = new QHBoxLayout;
    controls->addWidget(clock);
    controls->addWidget(compass);
    auto* layout = new QVBoxLayout(&window);
    layout->addLayout(controls);
    layout->addWidget(zone);
    layout->addWidget(heading);
    layout->addWidget(fixed);
    window.show();
    return app.exec();
}
