#pragma once
// A control of a form document whose class could not be made (not registered, its library
// missing or failing): shown as a box with its class name, it keeps the entry it was read
// from, so the form saves it back with the properties it had.

#include <QString>
#include <QWidget>

#include "container/document/form_document.h"

namespace qthost {

class PlaceholderWidget final : public QWidget {
    Q_OBJECT
public:
    // Placed and sized from entry, in twips on parent; problem says why the class is missing.
    PlaceholderWidget(const doc::ControlEntry& entry, const QString& problem, QWidget* parent);

    QString classId() const { return QString::fromStdString(entry_.classId); }
    QString problem() const { return problem_; }
    // The saved entry with the widget's present name, place and size.
    doc::ControlEntry entry() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double twipsPerPixel() const;

    doc::ControlEntry entry_;
    QString problem_;
};

}  // namespace qthost
