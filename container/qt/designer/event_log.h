#pragma once
// The event log dock's content: the events the controls of a running form raise, one row
// each with the time, the control and the event, newest last.

#include <QString>
#include <QTime>
#include <QTreeWidget>

namespace qthost {

class EventLog final : public QTreeWidget {
    Q_OBJECT
public:
    explicit EventLog(QWidget* parent = nullptr);

    struct Entry {
        QTime time;
        QString control;
        QString event;
    };
    void add(const Entry& entry);
    QList<Entry> entries() const;
};

}  // namespace qthost
