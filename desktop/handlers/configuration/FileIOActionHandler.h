#pragma once

#include "actions/ActionValues.h"
#include "dispatch/ActionHandlerContext.h"

#include <velmoclient/ActionDispatcher.h>

namespace zorvan_desktopclient {

// Offline file mode: the file flags of the file mode model, and the open,
// save and merge requests whose files the client reads and hands to the
// bridge as opaque bytes. A file that cannot be read is reported at once;
// the bytes of a file to open are read where its request is built, and one
// that fails only then is reported as it fails.
class FileIOActionHandler : public velmoclient::ActionHandler<SetIsInFileModeAction>,
                            public velmoclient::ActionHandler<SetSavingFileValueAction>,
                            public velmoclient::ActionHandler<SetOpeningFileValueAction>,
                            public velmoclient::ActionHandler<SetMergingFileValueAction>,
                            public velmoclient::ActionHandler<SetShowMergeFileDialogAction>,
                            public velmoclient::ActionHandler<OpenFileAction>,
                            public velmoclient::ActionHandler<SaveFileAction>,
                            public velmoclient::ActionHandler<CancelSaveFileAction>,
                            public velmoclient::ActionHandler<MergeFileAction>,
                            public velmoclient::ActionHandler<CancelMergeFileAction>,
                            public velmoclient::ActionHandler<SetFilePathAction>,
                            public velmoclient::ActionHandler<ShowMergeFileProgressDialogAction>,
                            public velmoclient::ActionHandler<ShowFileIncompatibilityErrorDialogAction> {
public:
    explicit FileIOActionHandler(ActionHandlerContext context);

    void process(const SetIsInFileModeAction& action) const override;
    void process(const SetSavingFileValueAction& action) const override;
    void process(const SetOpeningFileValueAction& action) const override;
    void process(const SetMergingFileValueAction& action) const override;
    void process(const SetShowMergeFileDialogAction& action) const override;
    void process(const OpenFileAction& action) const override;
    void process(const SaveFileAction& action) const override;
    void process(const CancelSaveFileAction& action) const override;
    void process(const MergeFileAction& action) const override;
    void process(const CancelMergeFileAction& action) const override;
    void process(const SetFilePathAction& action) const override;
    // Registered after the application controller, which sets the flags first:
    // no merge progress is shown for a source that could not be read, and the
    // unreadable mark ends with its error dialog.
    void process(const ShowMergeFileProgressDialogAction& action) const override;
    void process(const ShowFileIncompatibilityErrorDialogAction& action) const override;

private:
    ActionHandlerContext context_;
};

} // namespace zorvan_desktopclient
