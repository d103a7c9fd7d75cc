/*
 * Appends one row per event to a three-column tree and turns the rows back into entries, with the
 * rows themselves as the only store.
 */
#include "container/qt/designer/event_log.h"

#include <QCoreApplication>
#include <QHeaderView>

namespace qthost {

EventLog::EventLog(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("eventLog"));
    setColumnCount(3);
    setHeaderLabels({tr("Time"), tr("Control"), tr("Event")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    header()->setStretchLastSection(true);
}

void EventLog::add(const Entry& entry)
{
    auto* row = new QTreeWidgetItem(this, {entry.time.toString(QStringLiteral("HH:mm:ss.zzz")), entry.control, entry.event});
    // The shown text is for reading only. The QTime itself goes under UserRole, so entries() gets
    // it back without parsing.
    row->setData(0, Qt::UserRole, entry.time);
    scrollToItem(row);
}

QList<EventLog::Entry> EventLog::entries() const
{
    QList<Entry> out;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = topLevelItem(i);
        out.push_back({row->data(0, Qt::UserRole).toTime(), row->text(1), row->text(2)});
    }
    return out;
}

}  // namespace qthost
