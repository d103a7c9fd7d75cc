/*
 * Shows a saved control entry as a crossed box: the entry's twips become pixels when the widget is
 * built, and entry() turns the widget's present geometry back into twips. The entry read at the
 * start is kept unchanged, so both directions must use the same twipsPerPixel().
 */
#include "container/qt/designer/placeholder_widget.h"

#include <QCoreApplication>
#include <QPainter>

namespace qthost {

PlaceholderWidget::PlaceholderWidget(const doc::ControlEntry& entry, const QString& problem,
                                     QWidget* parent)
    : QWidget(parent), entry_(entry), problem_(problem)
{
    setObjectName(QString::fromStdString(entry.name));
    setToolTip(problem);
    double tpp = twipsPerPixel();
    // At 96 dpi there are 1440 / 96 = 15 twips to a pixel, so a width of 1215 twips gives 81
    // pixels. A zero width or height becomes 1 pixel.
    setGeometry(qRound(entry.left / tpp), qRound(entry.top / tpp),
                std::max(1, qRound(entry.width / tpp)), std::max(1, qRound(entry.height / tpp)));
}

double PlaceholderWidget::twipsPerPixel() const { return 1440.0 / logicalDpiX(); }

doc::ControlEntry PlaceholderWidget::entry() const
{
    // The copy carries along the fields of the entry that the widget does not show.
    doc::ControlEntry out = entry_;
    double tpp = twipsPerPixel();
    out.name = objectName().toStdString();
    out.left = static_cast<host::Single>(x() * tpp);
    out.top = static_cast<host::Single>(y() * tpp);
    out.width = static_cast<host::Single>(width() * tpp);
    out.height = static_cast<host::Single>(height() * tpp);
    return out;
}

void PlaceholderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(QPen(palette().color(QPalette::Dark), 1, Qt::DashLine));
    // A one-pixel outline lies one pixel past the rectangle's width and height, so without the -1
    // its right and bottom edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawLine(rect().topLeft(), rect().bottomRight());
    painter.drawLine(rect().topRight(), rect().bottomLeft());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
                     tr("%1\n%2\n(not available)").arg(objectName(), classId()));
}

}  // namespace qthost
