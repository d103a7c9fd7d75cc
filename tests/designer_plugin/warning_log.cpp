/*
 * Diverts Qt warnings into the live WarningLog through the process-wide message handler; the
 * file-level pointers hold one log's state, so logs must not overlap.
 */
#include "tests/designer_plugin/warning_log.h"

#include <QtGlobal>

namespace designertest {
namespace {

QStringList* activeLog = nullptr;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && activeLog) activeLog->append(message);
    else if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

WarningLog::WarningLog()
{
    // Set before the handler is installed, so the first warning already has a list.
    activeLog = &messages_;
    previousHandler = qInstallMessageHandler(collect);
}

WarningLog::~WarningLog()
{
    qInstallMessageHandler(previousHandler);
    activeLog = nullptr;
}

}  // namespace designertest
