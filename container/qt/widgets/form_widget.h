#pragma once
// FormWidget: a form of controls, as a window or a part of one. It holds ControlWidgets at
// their positions (those of a large form in run mode in groups, control_group.h), gives them
// its ambient properties (design or run mode, its font), its clock and its time reference,
// and moves them in and out of form documents.

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>

#include "container/document/form_document.h"
#include "container/qt/services/time_services.h"
#include "host/export.h"
#include "host/objects.h"
#include "host/site.h"
#include "runtime/loader.h"

namespace qthost {

class ControlWidget;

class CTL_QT_EXPORT FormWidget : public QWidget {
    Q_OBJECT
    // The colour the form shows, as a host::Color: its own back colour, or system colour 15
    // (button face) for the window colour it shows without one. For tools that go to the
    // form's properties by name, such as the designer's property sheet; writing a
    // host::Color gives the form that colour, an invalid QVariant takes it away.
    Q_PROPERTY(QVariant backColor READ shownBackColor WRITE setShownBackColor)

public:
    explicit FormWidget(QWidget* parent = nullptr);
    ~FormWidget() override;

    // Replaces the form's controls with the document's: each is created by its class through
    // loader, loads its saved properties and takes its place and size. False with error
    // (naming the control, its class and the cause) at the first control that fails; the
    // controls loaded before it stay. A document whose geometry lies beyond what a widget
    // can show (kMaxPixels, services/twips.h) is refused before anything changes.
    // The form takes the document's time reference (none:
    // the controls read local time, and the form saves without one).
    bool load(rt::Loader& loader, const doc::FormDocument& document, QString* error = nullptr);
    // The same from a file; error names the file and the place of a fault. A time reference
    // given here replaces the document's, before any control reads the time.
    bool loadFile(rt::Loader& loader, const QString& path, QString* error = nullptr,
                  std::optional<TimeReference> timeReference = std::nullopt);

    // The form as a document: its name, caption, size, font and every control's entry.
    bool toDocument(doc::FormDocument& document, QString* error = nullptr);
    // Writes the document atomically; the previous file stays as it was on failure.
    bool saveFile(const QString& path, QString* error = nullptr);

    // Places a new control of progIdOrClsid, named name, at left/top twips, at its design
    // size, after its first-time initialisation. Null with error set on failure.
    ControlWidget* addControl(rt::Loader& loader, const QString& progIdOrClsid, const QString& name,
                              QPointF leftTopTwips, QString* error = nullptr);

    // Places a control saved in a document: created by its class through loader, its saved
    // properties loaded, at the entry's place and size, above the controls already there.
    // Null with error (naming the control, its class and the cause) on failure.
    ControlWidget* addSavedControl(rt::Loader& loader, const doc::ControlEntry& entry,
                                   QString* error = nullptr);

    // The control of that name (any case), or null.
    ControlWidget* control(const QString& name) const;
    QList<ControlWidget*> controls() const;  // bottom first
    // Closes every control and removes it.
    void clear();

    // Design mode (false) or run mode (true); the controls see it as ambient UserMode.
    void setUserMode(bool runMode);
    bool userMode() const { return userMode_; }
    // The form's font, which the controls see as their ambient Font.
    void setFormFont(const host::Font::Attributes& font);
    const host::Font::Attributes& formFont() const { return font_; }
    // The clock every control of the form reads; null for the system clock.
    void setTimeSource(std::shared_ptr<host::TimeSource> time);
    // The form's background, saved with it: a plain or a system colour, or none for the
    // window colour of the palette. The controls' own colours do not change with it.
    void setBackColor(std::optional<host::Color> color);
    std::optional<host::Color> backColor() const { return backColor_; }
    QVariant shownBackColor() const;
    void setShownBackColor(const QVariant& color);

    // Which time the controls read as local, from the system clock. A new form reads the
    // zones' time (Zones); one loaded from a document reads what the document says.
    void setTimeReference(TimeReference reference);
    TimeReference timeReference() const { return timeReference_.value_or(TimeReference::Local); }

    // The order the controls take the focus in, by name: those named, then the others in
    // the order they were added. load() puts the controls in it.
    QStringList tabOrderNames() const { return tabOrder_; }
    void setTabOrderNames(const QStringList& names) { tabOrder_ = names; }
    // Puts the controls in the focus chain in that order (load() does so itself).
    void applyTabOrder();

    // The form's JavaScript, saved with it; empty for none.
    QString code() const { return code_; }
    void setCode(const QString& code) { code_ = code; }
    // Runs the form's code in run mode (an application opts in by calling it after load()):
    // a script engine beside the form in which each control is a global object by its
    // name, its events reach the code's handlers by name (Clock1_CambioZona), and Form_Load
    // runs once the form is shown. fileName names the code in error messages, which go to
    // stderr and to codeFailed(). loader makes the controls the code adds and must outlive
    // the form. Calling it again starts the code afresh. docs/documents.md says what code can do.
    // With LoadNow, Form_Load runs before the call returns, for a form that is rendered
    // rather than shown.
    enum class CodeStart { OnShow, LoadNow };
    void startCode(rt::Loader& loader, const QString& fileName, CodeStart when = CodeStart::OnShow);

signals:
    // The form's code failed with message ("form.json:3: Clock1_CambioZona: ..."), at line
    // (0 where unknown); the form runs on.
    void codeFailed(const QString& message, int line);

public:
    QString formName() const { return name_; }
    void setFormName(const QString& name) { name_ = name; }
    // The form's caption, saved with it; it is also the window title until someone sets
    // another one.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    double twipsPerPixel() const;
    QSizeF sizeInTwips() const;
    void resizeInTwips(const QSizeF& twips);

    // The form's own part of a document, apart from its controls: name, caption, size, font
    // and back colour.
    void readFormFields(const doc::FormDocument& document);
    void writeFormFields(doc::FormDocument& document) const;

    // The first value of the document's geometry that a form at twipsPerPixel cannot show
    // (beyond its pixels, or past the pixel budget of a shown form or control), as a
    // message naming the form or the control; empty when it can show all of it.
    static QString geometryFault(const doc::FormDocument& document, double twipsPerPixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* holderOfNewControl();
    ControlWidget* newControlWidget(const QString& name, QPointF leftTopTwips);

    QString name_ = QStringLiteral("Form1");
    QString code_;
    QPointer<QObject> running_;  // the code's engine (code/form_code.h), a child
    QStringList tabOrder_;
    QString caption_;
    bool userMode_ = true;
    host::Font::Attributes font_;
    std::optional<host::Color> backColor_;
    std::shared_ptr<host::TimeSource> time_;
    // None for a document that names none: it saves without one.
    std::optional<TimeReference> timeReference_ = TimeReference::Zones;
};

}  // namespace qthost
