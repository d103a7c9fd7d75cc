/*
 * Fills a form with two linked sample controls and the script that goes with them. Each control is
 * placed by ProgID and then given its properties; the first failure ends the build with false and
 * leaves what was already placed.
 */
#include "container/qt/widgets/sample_form.h"

#include <QCoreApplication>
#include <QPointer>

#include "container/qt/widgets/control_widget.h"
#include "container/qt/widgets/form_widget.h"

namespace qthost {

namespace {

struct Setting {
    const char* property;
    QVariant value;
};

// Writes the settings in the order given and stops at the first that fails; those written before
// it stay.
bool apply(ControlWidget& control, std::initializer_list<Setting> settings, QString* error)
{
    for (const Setting& setting : settings) {
        host::Status status = control.put(QString::fromLatin1(setting.property), setting.value);
        if (host::failed(status)) {
            if (error)
                *error = QCoreApplication::translate("qthost::SampleForm", "%1: writing %2 failed with %3")
                             .arg(control.objectName(), QString::fromLatin1(setting.property),
                                  QString::fromLatin1(host::statusName(status)));
            return false;
        }
    }
    return true;
}

}  // namespace

// The form is not cleared first, so a second call on the same form fails at the clock's name,
// which is already taken.
bool buildSampleForm(FormWidget& form, rt::Loader& loader, bool animate, QString* error)
{
    form.setFormName(QStringLiteral("Sample"));
    form.setCaption(QStringLiteral("Clock and compass"));
    form.resizeInTwips(QSizeF(6360, 3135));

    ControlWidget* clock = form.addControl(loader, QStringLiteral("Delvaro.Clock"),
                                           QString::fromLatin1(kSampleClock), QPointF(120, 120), error);
    // When clock is null, addControl has already filled error and apply is not reached.
    if (!clock || !apply(*clock,
                         {{"ZonaVisible", true},
                          {"FusoOrario", 1},
                          {"ZonaFusoOrario", QStringLiteral("[GMT +01] Roma")},
                          {"TimerStart", true}},
                         error))
        return false;

    ControlWidget* compass = form.addControl(loader, QStringLiteral("Sorvent.Bussola"),
                                             QString::fromLatin1(kSampleCompass), QPointF(3420, 120), error);
    // A Delay of n counts n x 10000 between needle steps; 300 makes a turn of a few seconds.
    if (!compass || !apply(*compass, {{"Delay", animate ? 300 : 0}}, error)) return false;
    // Only stores the script; it runs once the caller uses startCode().
    form.setCode(QString::fromLatin1(kSampleCode));
    return true;
}

}  // namespace qthost
