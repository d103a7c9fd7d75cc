/*
 * Lists the parts of a designer window as lines of text with screen rectangles, and can write that
 * text to a file. Each part's rectangle starts in some widget's own coordinates, is mapped by
 * onScreen() and formatted by line(). The window comes first, then named widgets, toolbox classes,
 * form items and menus.
 */
#include "container/qt/designer/geometry_report.h"

#include <QMenuBar>
#include <QSaveFile>
#include <QTextStream>

#include "container/qt/designer/design_form.h"
#include "container/qt/designer/designer_window.h"
#include "container/qt/designer/toolbox.h"

namespace qthost {
namespace {

QString line(const char* kind, const QString& name, QRect global)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6\n")
        .arg(QLatin1String(kind), name)
        .arg(global.x())
        .arg(global.y())
        .arg(global.width())
        .arg(global.height());
}

QRect onScreen(const QWidget& widget, QRect local)
{
    return QRect(widget.mapToGlobal(local.topLeft()), local.size());
}

}  // namespace

QString geometryReport(const DesignerWindow& window)
{
    QString out = line("window", window.objectName(), QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));
    // Only what shows of a widget: its part that a scroll area or the window's edge hides
    // cannot be clicked.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // A widget without a name could not be looked up in the report, and the "qt_" prefix marks
        // the inner parts Qt names itself.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))) continue;
        QRect shown = widget->visibleRegion().boundingRect();
        if (widget->isVisible() && !shown.isEmpty())
            out += line("widget", widget->objectName(), onScreen(*widget, shown));
    }
    const Toolbox& toolbox = window.toolbox();
    // visualItemRect() counts from the viewport's corner, so the viewport does the mapping. A
    // class without an item in the toolbox gets no line.
    for (const CatalogClass& cls : toolbox.classes())
        if (QListWidgetItem* item = toolbox.itemOf(cls.progId))
            out += line("toolbox", cls.progId, onScreen(*toolbox.viewport(), toolbox.visualItemRect(item)));
    for (const QWidget* item : window.form().items())
        out += line("item", item->objectName(), onScreen(*item, item->rect()));
    const QMenuBar& menus = *window.menuBar();
    for (QAction* menu : menus.actions()) {
        // Spaces separate the fields of a line, so a title must be one word: "&Tab order" becomes
        // "Tab_order". text() returns a copy, so the menu keeps its own title.
        QString title = menu->text().remove(QLatin1Char('&')).replace(QLatin1Char(' '), QLatin1Char('_'));
        out += line("menu", title, onScreen(menus, menus.actionGeometry(menu)));
    }
    return out;
}

bool writeGeometryReport(const DesignerWindow& window, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    // The result of write() is not looked at here because QSaveFile remembers a write error:
    // commit() then fails and the old file stays.
    file.write(geometryReport(window).toUtf8());
    if (!file.commit()) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace qthost
