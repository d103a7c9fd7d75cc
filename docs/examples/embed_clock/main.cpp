// A Qt application with a clock: embedding.md walks through it.
#include <QApplication>
#include <QColor>
#include <QDateTime>
#include <QDebug>

#include "container/qt/widgets/control_widget.h"
#include "runtime/loader.h"
#include "runtime/registry_search.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        // The user's registry first, then the one installed with the controls.
        rt::Loader loader(rt::defaultRegistryFiles());

        qthost::ControlWidget clock;
        QString error;
        if (!clock.create(loader, "Delvaro.Clock", &error)) {
            qCritical() << error;  // "no class 'Delvaro.Clock' in ..."
            return 1;
        }

        // Properties and methods by name, with QVariant values.
        clock.put("ZonaVisible", true);
        clock.put("FusoOrario", 1);
        clock.put("ZonaFusoOrario", QString("[GMT +01] Roma"));
        clock.put("SecondColor", QColor(Qt::darkRed));
        qDebug() << clock.get("ClockTime").toDateTime().time();

        // One signal carries every event of the class, by name.
        QObject::connect(&clock, &qthost::ControlWidget::eventRaised,
                         [](const QString& name) { qDebug() << "event" << name; });
        QObject::connect(&clock, &qthost::ControlWidget::propertyChanged,
                         [](const QString& name) { qDebug() << "changed" << name; });

        clock.resizeInTwips(QSizeF(4500, 4500));  // or clock.resize(300, 300) in pixels
        clock.show();
        status = app.exec();
    }  // the widget closes its control, then the loader unloads the libraries
    return status;
}
