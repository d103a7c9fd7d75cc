#pragma once
// The warnings a test causes, collected instead of printed.

#include <QStringList>

namespace designertest {

class WarningLog {
public:
    WarningLog();
    ~WarningLog();
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    const QStringList& messages() const { return messages_; }

private:
    QStringList messages_;
};

}  // namespace designertest
