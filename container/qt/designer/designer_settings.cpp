/*
 * Holds the recent files and the grid step in memory, reads them once from the store and writes
 * both back after each change, when there is a store.
 */
#include "container/qt/designer/designer_settings.h"

#include <QFileInfo>
#include <algorithm>

#include "container/qt/designer/grid.h"

namespace qthost {
namespace {

const QString kRecentKey = QStringLiteral("recentFiles");
const QString kGridKey = QStringLiteral("gridStep");

}  // namespace

DesignerSettings::DesignerSettings(std::unique_ptr<QSettings> store)
    : store_(std::move(store)), gridStep_(kDefaultGridStep)
{
    if (!store_) return;
    // Stored lists may have been edited by hand: empty paths, repeats and entries past the eighth
    // are dropped.
    for (const QString& path : store_->value(kRecentKey).toStringList())
        if (!path.isEmpty() && !recent_.contains(path) && recent_.size() < kMaxRecentFiles) recent_ << path;
    bool ok = false;
    const int step = store_->value(kGridKey).toInt(&ok);
    // A missing or non-numeric value leaves the default; a stored 100 becomes 64.
    if (ok) gridStep_ = std::clamp(step, kMinGridStep, kMaxGridStep);
}

void DesignerSettings::addRecentFile(const QString& path)
{
    // The absolute path makes one file reached by different relative paths a single entry, moved
    // to the front.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent_.removeAll(absolute);
    recent_.prepend(absolute);
    while (recent_.size() > kMaxRecentFiles) recent_.removeLast();
    store();
}

void DesignerSettings::removeRecentFile(const QString& path)
{
    recent_.removeAll(QFileInfo(path).absoluteFilePath());
    store();
}

void DesignerSettings::setGridStep(int step)
{
    gridStep_ = std::clamp(step, kMinGridStep, kMaxGridStep);
    store();
}

void DesignerSettings::store()
{
    if (!store_) return;
    store_->setValue(kRecentKey, recent_);
    store_->setValue(kGridKey, gridStep_);
    store_->sync();
}

}  // namespace qthost
