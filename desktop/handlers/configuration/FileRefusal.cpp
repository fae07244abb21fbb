/*
 * Fills the file result window's models with a refused file's name and reason, then shows the
 * window.
 */
#include "handlers/configuration/FileRefusal.h"

#include "AllEntities.h"

#include <velmoclient/EntityContext.h>

namespace zorvan_desktopclient {

void showFileRefusal(velmoclient::EntityContext* context, const QString& fileName, const QString& reason)
{
    if (context == nullptr)
        return;
    auto* fileMode = context->getByAlias<FileModeModel>(QStringLiteral("fileModeModel"));
    auto* vs = context->getByAlias<VisualStateModel>(QStringLiteral("vsModel"));
    // Both models are needed: with either one missing nothing is set, so no half-filled result is
    // left behind.
    if (fileMode == nullptr || vs == nullptr)
        return;
    fileMode->setFailedFileName(fileName);
    fileMode->setFileOpenError(reason);
    fileMode->setFileOpenResult(FileOpenResult::FILE_OPEN_FAILURE);
    vs->setIsFileModeResultDialogVisible(true);
}

} // namespace zorvan_desktopclient
