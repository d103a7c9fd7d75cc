// Runs a QML file (by default the example's main.qml): qml_gauges [--png FILE] [FILE.qml].
// With --png it renders the first window once it has drawn and writes it to FILE, then
// quits. A QGuiApplication is enough: the controls' menus are Qt Quick Controls menus.

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser line;
    line.addHelpOption();
    line.addOption({QStringLiteral("png"), QStringLiteral("render the window into FILE and quit"), QStringLiteral("FILE")});
    line.addPositionalArgument(QStringLiteral("FILE.qml"), QStringLiteral("the QML to run (by default the example)"));
    line.process(app);

    QQmlApplicationEngine engine;
    const QStringList files = line.positionalArguments();
    engine.load(files.isEmpty() ? QUrl(QStringLiteral("qrc:/qml_gauges/main.qml")) : QUrl::fromLocalFile(files[0]));
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;

    if (const QString png = line.value(QStringLiteral("png")); !png.isEmpty()) {
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&app, window, png] {
            // The first frame may still wait for the controls' first layout, posted to
            // the event loop: the picture is taken a moment later.
            QTimer::singleShot(200, &app, [&app, window, png] {
                if (!window->grabWindow().save(png)) {
                    std::fprintf(stderr, "qml_gauges: cannot write %s\n", qPrintable(png));
                    app.exit(1);
                    return;
                }
                app.quit();
            });
        }, Qt::SingleShotConnection);
    }
    return app.exec();
}
