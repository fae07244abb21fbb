#pragma once

#include "actions/ActionValues.h"
#include "dispatch/ActionHandlerContext.h"

#include <velmoclient/ActionDispatcher.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include <string_view>
#include <utility>
#include <vector>

namespace BrimbleMessages {
namespace Data {
class Resource;
} // namespace Data
} // namespace BrimbleMessages

namespace zorvan_desktopclient {

class EditNameChangeViewModel;
class NameEditorViewModel;
class NameModel;

// Every action of the names editor: its view choices, paste and copy, the
// scroll-enable toggles, apply and clear of pending names, Excel export and
// import, the duplicate checks and the edit-name popup's working copy. Keeps
// no state: all of it lives in the NameEditorViewModel and the registry.
class NameEditorActionHandler
    : public velmoclient::ActionHandler<NameEditorOpenAction>,
      public velmoclient::ActionHandler<NameEditorCloseAction>,
      public velmoclient::ActionHandler<ViewResourceTypeAction>,
      public velmoclient::ActionHandler<UpdateSearchTextAction>,
      public velmoclient::ActionHandler<IsMatchCaseActiveAction>,
      public velmoclient::ActionHandler<IsWholeWordActiveAction>,
      public velmoclient::ActionHandler<IsExcludeMatchesActiveAction>,
      public velmoclient::ActionHandler<Show4CharNamesAction>,
      public velmoclient::ActionHandler<Show6CharNamesAction>,
      public velmoclient::ActionHandler<Show8CharNamesAction>,
      public velmoclient::ActionHandler<ShowUnicodeNamesAction>,
      public velmoclient::ActionHandler<ShowInputNamesAction>,
      public velmoclient::ActionHandler<ShowDescription1Action>,
      public velmoclient::ActionHandler<ShowDescription2Action>,
      public velmoclient::ActionHandler<ShowScrollEnablesAction>,
      public velmoclient::ActionHandler<ShowTrunkedNamesAction>,
      public velmoclient::ActionHandler<FillNameChangeViewModelAction>,
      public velmoclient::ActionHandler<UpdatePopupModelNameAction>,
      public velmoclient::ActionHandler<UpdateDescriptionTextAction>,
      public velmoclient::ActionHandler<ApplyResourceNameChangeAction>,
      public velmoclient::ActionHandler<RevertChangesAction>,
      public velmoclient::ActionHandler<PasteNamesAction>,
      public velmoclient::ActionHandler<ApplyNameEditorChangesAction>,
      public velmoclient::ActionHandler<ClearAllNameEditorChangesAction>,
      public velmoclient::ActionHandler<ResetResourceToDefaultAction>,
      public velmoclient::ActionHandler<ToggleCheckBoxesAction>,
      public velmoclient::ActionHandler<CopyNamesAction>,
      public velmoclient::ActionHandler<ExportNamesToXlsAction>,
      public velmoclient::ActionHandler<SetExportedMinTimerExpiredAction>,
      public velmoclient::ActionHandler<ImportExcelNamesAction>,
      public velmoclient::ActionHandler<CopyImportErrorsToClipboardAction>,
      public velmoclient::ActionHandler<GlobalDuplicateAlphaRequestAction>,
      public velmoclient::ActionHandler<ResourceDuplicateAlphaRequestAction> {
public:
    explicit NameEditorActionHandler(ActionHandlerContext context);

    void process(const NameEditorOpenAction& action) const override;
    void process(const NameEditorCloseAction& action) const override;
    void process(const ViewResourceTypeAction& action) const override;
    void process(const UpdateSearchTextAction& action) const override;
    void process(const IsMatchCaseActiveAction& action) const override;
    void process(const IsWholeWordActiveAction& action) const override;
    void process(const IsExcludeMatchesActiveAction& action) const override;
    void process(const Show4CharNamesAction& action) const override;
    void process(const Show6CharNamesAction& action) const override;
    void process(const Show8CharNamesAction& action) const override;
    void process(const ShowUnicodeNamesAction& action) const override;
    void process(const ShowInputNamesAction& action) const override;
    void process(const ShowDescription1Action& action) const override;
    void process(const ShowDescription2Action& action) const override;
    void process(const ShowScrollEnablesAction& action) const override;
    void process(const ShowTrunkedNamesAction& action) const override;

    void process(const FillNameChangeViewModelAction& action) const override;
    void process(const UpdatePopupModelNameAction& action) const override;
    void process(const UpdateDescriptionTextAction& action) const override;
    void process(const ApplyResourceNameChangeAction& action) const override;
    void process(const RevertChangesAction& action) const override;

    void process(const PasteNamesAction& action) const override;
    void process(const ApplyNameEditorChangesAction& action) const override;
    void process(const ClearAllNameEditorChangesAction& action) const override;
    void process(const ResetResourceToDefaultAction& action) const override;
    void process(const ToggleCheckBoxesAction& action) const override;
    void process(const CopyNamesAction& action) const override;

    void process(const ExportNamesToXlsAction& action) const override;
    void process(const SetExportedMinTimerExpiredAction& action) const override;
    void process(const ImportExcelNamesAction& action) const override;
    void process(const CopyImportErrorsToClipboardAction& action) const override;
    void process(const GlobalDuplicateAlphaRequestAction& action) const override;
    void process(const ResourceDuplicateAlphaRequestAction& action) const override;

    // Whether a table column counts as visible for paste and copy.
    bool isColumnVisible(int column) const;
    // The first visible column after `column` up to 20, or -1.
    int GetNextVisibleColumn(int column) const;
    static QString ResourceTypeToString(int type);

    // Clipboard text of names: rows by LF, cells by TAB. A cell that starts
    // with a double quote is a quoted field ("" stands for one quote) and may
    // hold TAB and LF; other cells are trimmed. Each row ends with the
    // end-of-row marker cell (a single LF), so an empty line still yields one.
    static QList<QByteArrayList> parseClipboardText(const QByteArray& text);
    // One line of the clipboard text, as parseClipboardText reads it.
    static QByteArrayList parseCsvLine(const QByteArray& line);
    // A cell as copy writes it: quoted when paste would otherwise split or
    // trim it.
    static QString quoteCell(const QString& text);
    static bool contains_unicode(std::string_view bytes);
    // The first `maxBytes` bytes of UTF-8 text, never ending inside a character.
    static QByteArray cutUtf8(const QByteArray& utf8, int maxBytes);

    // Writes an exported workbook whole or not at all: the bytes go to a
    // temporary file beside `path` that replaces it only once complete. False
    // (and the old file untouched) when any step fails; the export answer's
    // handling reports success only on true.
    static bool writeWorkbook(const QString& path, const QByteArray& bytes);

    // A pasted cell kept only in part, or refused: a line of the result log
    // (the resource's number and type, the field as the API numbers it, the
    // result code: 1 cut to the field's length, 2 a character the field does
    // not take).
    struct PasteNote {
        int resourceNumber = 0;
        int role = 0;
        int field = 0;
        int code = 0;
    };
    void PasteTextRow(std::vector<BrimbleMessages::Data::Resource>& records, const QUuid& rowId, int startColumn,
                      const QByteArrayList& cells, std::vector<PasteNote>* notes = nullptr) const;

    void handleWaterfall(QString newText, QString oldText, int length) const;
    void handleTrunkWaterfall(QString newText, QString oldText, int length, bool isUnicode) const;
    void handleInputWaterfall(QString newText, QString oldText, int length, bool isUnicode) const;

private:
    NameEditorViewModel* viewModel() const;
    EditNameChangeViewModel* workingCopy() const;
    NameModel* row(const QUuid& id) const;
    bool trunkedNamesAvailable() const;
    bool isInputNameRow(const NameModel& row) const;
    // (row id, column) pairs of a selection string, in the string's order.
    static std::vector<std::pair<QUuid, int>> parseSelection(const QString& text);

    ActionHandlerContext context_;
};

} // namespace zorvan_desktopclient
