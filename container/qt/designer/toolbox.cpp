/*
 * Lists the control classes below a pointer row and turns a click, a key or a drag into a request
 * to place one. Each row stores an index into classes_, and classAt() is the one way back from a
 * row to its class, so rows and vector are replaced together in setClasses(). A click reaches the
 * designer through classPicked, a key through placeRequested, and a drag as MIME data that
 * mimeData() writes and classOf() reads.
 */
#include "container/qt/designer/toolbox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

namespace qthost {
namespace {

constexpr int kClassRole = Qt::UserRole + 1;  // index into classes_, -1 for the pointer

constexpr QSize kPictureSize(32, 30);
// The pixel ratios a toolbox picture is made for: the screen takes the nearest.
constexpr int kRatios[] = {1, 2, 3, 4};

// The classic arrow of the pointer row, drawn at each pixel ratio.
QIcon pointerIcon()
{
    QIcon icon;
    for (int ratio : kRatios) {
        // The sizes are 32x30, 64x60, 96x90 and 128x120. The painter's scale below lets the
        // arrow's points stay in 32 by 30 coordinates for all of them.
        QPixmap pixmap(kPictureSize * ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        const QPointF arrow[] = {{9, 3}, {9, 25}, {14, 20}, {18, 28}, {21, 27}, {17, 19}, {24, 19}};
        painter.setPen(QPen(Qt::black, 1.2));
        painter.setBrush(Qt::white);
        painter.drawPolygon(arrow, 7);
        // The painter must release the pixmap before the icon takes its copy.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon toolboxIcon(const QImage& picture)
{
    QIcon icon;
    if (picture.isNull()) return icon;
    // The class's small bitmap, scaled smoothly to every pixel ratio's size, not doubled
    // pixel by pixel.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Each size is scaled from the source picture rather than from the size before, so blur does
    // not add up. The aspect ratio is ignored: a picture of another shape is stretched to fill 32
    // by 30.
    for (int ratio : kRatios)
        icon.addPixmap(QPixmap::fromImage(
            source.scaled(kPictureSize * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    return icon;
}

Toolbox::Toolbox(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("toolbox"));
    setIconSize(kPictureSize);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        emit classPicked(classAt(item));
    });
    setClasses({});
}

// Replaces all rows and goes back to the pointer. Class pointers handed out earlier by picked(),
// or through the signals, point into the old vector and must not be used afterwards.
void Toolbox::setClasses(std::vector<CatalogClass> classes)
{
    classes_ = std::move(classes);
    // Keeps clear() and setCurrentItem() from emitting classPicked while the rows are being
    // rebuilt; a caller that tracks the pick must reset it itself.
    QSignalBlocker quiet(this);
    clear();
    auto* pointer = new QListWidgetItem(pointerIcon(), tr("Pointer"), this);
    pointer->setData(kClassRole, -1);
    pointer->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    pointer->setToolTip(tr("Select, move and resize the controls of the form"));
    for (std::size_t i = 0; i < classes_.size(); ++i) {
        const CatalogClass& cls = classes_[i];
        auto* item = new QListWidgetItem(toolboxIcon(cls.picture), cls.name, this);
        item->setData(kClassRole, static_cast<int>(i));
        if (cls.available()) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            QString tip = tr("%1: drag it onto the form, or click it and draw a rectangle").arg(cls.progId);
            if (!cls.pictureProblem.isEmpty()) tip += tr("\n(no picture: %1)").arg(cls.pictureProblem);
            item->setToolTip(tip);
        } else {
            // Without flags the row is greyed and can be neither selected nor dragged.
            item->setFlags(Qt::NoItemFlags);
            item->setText(tr("%1 (unavailable)").arg(cls.name));
            item->setToolTip(cls.problem);
        }
    }
    setCurrentItem(pointer);
}

// Null for no item, for the pointer's -1 and for an index beyond classes_.
const CatalogClass* Toolbox::classAt(const QListWidgetItem* item) const
{
    if (!item) return nullptr;
    int index = item->data(kClassRole).toInt();
    if (index < 0 || static_cast<std::size_t>(index) >= classes_.size()) return nullptr;
    return &classes_[static_cast<std::size_t>(index)];
}

QListWidgetItem* Toolbox::itemOf(const QString& progId) const
{
    for (int row = 0; row < count(); ++row) {
        const CatalogClass* cls = classAt(item(row));
        if (cls && cls->progId.compare(progId, Qt::CaseInsensitive) == 0) return item(row);
    }
    return nullptr;
}

void Toolbox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The keypad's Enter carries KeypadModifier, so that one is ignored; with Ctrl, Shift or Alt
    // held the key goes to the list as usual.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Insert) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (const CatalogClass* cls = picked(); cls && cls->available()) {
            emit placeRequested(*cls);
            event->accept();
            return;
        }
    }
    QListWidget::keyPressEvent(event);
}

const CatalogClass* Toolbox::picked() const { return classAt(currentItem()); }

// Row 0 is the pointer, which setClasses() adds first. If a class was current, this emits
// classPicked with null.
void Toolbox::clearPick() { setCurrentRow(0); }

// The list calls this when a drag begins, and a null result means that no drag starts. The caller
// owns the returned object.
QMimeData* Toolbox::mimeData(const QList<QListWidgetItem*>& items) const
{
    const CatalogClass* cls = items.isEmpty() ? nullptr : classAt(items.front());
    if (!cls || !cls->available()) return nullptr;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kToolboxMimeType), (cls->progId + QLatin1Char('\n') + cls->name).toUtf8());
    return data;
}

// Accepts exactly two non-empty parts, such as "Delvaro.Clock", a line break and "Clock". Either
// output may be null, and both are left untouched when the result is false.
bool Toolbox::classOf(const QMimeData* data, QString* progId, QString* name)
{
    if (!data || !data->hasFormat(QString::fromLatin1(kToolboxMimeType))) return false;
    QStringList parts = QString::fromUtf8(data->data(QString::fromLatin1(kToolboxMimeType))).split(QLatin1Char('\n'));
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty()) return false;
    if (progId) *progId = parts[0];
    if (name) *name = parts[1];
    return true;
}

}  // namespace qthost
