#pragma once
// What the designer keeps between runs: the files opened or saved last (newest first) and
// the grid size. Backed by a QSettings when given one; without one (tests, pictures of the
// window) it keeps them for the run only, so nothing of the user's is read or written.

#include <QSettings>
#include <QStringList>
#include <memory>

namespace qthost {

class DesignerSettings {
public:
    static constexpr int kMaxRecentFiles = 8;
    static constexpr int kMinGridStep = 2;
    static constexpr int kMaxGridStep = 64;

    explicit DesignerSettings(std::unique_ptr<QSettings> store = nullptr);

    // Absolute paths, newest first, at most kMaxRecentFiles.
    QStringList recentFiles() const { return recent_; }
    // path to the front (once, by its absolute path).
    void addRecentFile(const QString& path);
    void removeRecentFile(const QString& path);

    // Pixels between the grid's points, within kMinGridStep..kMaxGridStep.
    int gridStep() const { return gridStep_; }
    void setGridStep(int step);

private:
    void store();

    std::unique_ptr<QSettings> store_;
    QStringList recent_;
    int gridStep_;
};

}  // namespace qthost
