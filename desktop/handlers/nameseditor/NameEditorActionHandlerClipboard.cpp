// Paste, copy and the scroll-enable toggles of the names table.

#include "handlers/nameseditor/NameEditorActionHandler.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "dispatch/AlphaRules.h"
#include "messages/data/Resource.h"

#include <velmoclient/EntityContext.h>

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>

namespace zorvan_desktopclient {

namespace {

using BrimbleMessages::Data::Alphas;
using BrimbleMessages::Data::EnabledBoolState;
using BrimbleMessages::Data::Resource;

// Marker cell that parseClipboardText puts after the last cell of a row. PasteTextRow knows it by
// its position at the end of the list and not by its value, since a quoted cell holding one line
// feed has the same bytes. An empty line is a row holding this marker alone.
const QByteArray EndOfRow(1, '\n');

// Tests for ASCII blanks alone. No byte of a multi-byte UTF-8 character matches, so trimming byte
// by byte can't tear one, and a no-break space at the edge of a cell stays.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Text made of blanks only lets begin run up to end, so the result is empty. Inner blanks stay: "
// A B\r" becomes "A B", which is also how the CR of a CRLF line end goes away.
QByteArray trimBlanks(const QByteArray& bytes)
{
    int begin = 0;
    int end = bytes.size();
    while (begin < end && isBlank(bytes[begin]))
        ++begin;
    while (end > begin && isBlank(bytes[end - 1]))
        --end;
    return bytes.mid(begin, end - begin);
}

// The index is the length index 0..3 used throughout the names table, with 3 for the Unicode name.
// It isn't checked, so callers pass a column minus the first column of its group, such as 18 - 17
// = 1 for Alpha6.
BrimbleAPI::AlphaSize sizeOf(int index)
{
    static const BrimbleAPI::AlphaSize sizes[4] = {BrimbleAPI::AlphaSize::Alpha4, BrimbleAPI::AlphaSize::Alpha6,
                                                   BrimbleAPI::AlphaSize::Alpha8, BrimbleAPI::AlphaSize::Alpha8U};
    return sizes[index];
}

// Key assignment indexes count from 1 on the client and from 0 in the record, so resource 1 is
// sent as 0. The role is cast as it is, which needs its numbers to agree with
// BrimbleAPI::ResourceType.
Resource addressOf(const KeyAssignmentResource& resource)
{
    return Resource(resource.keyAssignmentIndex() - 1, resource.matrixResource()->matrixIndex(),
                    static_cast<BrimbleAPI::ResourceType>(resource.role()));
}

} // namespace

// A set high bit marks a byte outside ASCII, and in UTF-8 the bytes of a multi-byte character all
// have it. The cast avoids depending on whether char is signed.
bool NameEditorActionHandler::contains_unicode(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) != 0; });
}

// The limit counts bytes, not characters, and the result may be shorter than the limit. Cutting
// "aé" (3 bytes) to 2 lands on the second byte of é, steps back to 1 and gives "a".
QByteArray NameEditorActionHandler::cutUtf8(const QByteArray& utf8, int maxBytes)
{
    if (utf8.size() <= maxBytes)
        return utf8;
    // The text is longer than maxBytes here, so reading the byte at the cut stays inside it.
    int cut = maxBytes;
    // A continuation byte at the cut means the character before it would be torn.
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return utf8.left(cut);
}

// Reads TAB-separated cells and LF-separated rows in one pass, with i at the start of the next
// cell. A cell that opens with a quote may hold TABs, line feeds and doubled quotes. "a\t\tb\n"
// gives the cells a, empty, b and the marker. Empty text gives no row at all, while a lone line
// feed gives one row with the marker.
QList<QByteArrayList> NameEditorActionHandler::parseClipboardText(const QByteArray& text)
{
    QList<QByteArrayList> rows;
    QByteArrayList cells;
    const int n = text.size();
    int i = 0;
    // An opening quote without its closing one is plain text: the cell is read
    // again from there without quoting.
    int literalQuoteAt = -1;
    // Rows are closed through this one step, so the last cell is the marker in each of them.
    // PasteTextRow counts on that when it leaves the last cell out.
    const auto endRow = [&] {
        cells.append(EndOfRow);
        rows.append(cells);
        cells.clear();
    };
    while (i < n) {
        int start = i;
        // Looks past blanks for an opening quote but stops at a TAB or LF, so it can't run into
        // the next cell. The position i stays put, because an unquoted cell is cut from there and
        // trimmed later.
        while (start < n && text[start] != '\t' && text[start] != '\n' && isBlank(text[start]))
            ++start;
        int next = i;
        if (start < n && text[start] == '"' && start != literalQuoteAt) {
            QByteArray value;
            int k = start + 1;
            bool closed = false;
            while (k < n) {
                if (text[k] == '"') {
                    // Two quotes in a row stand for one quote in the value, the reverse of what
                    // quoteCell writes. This test must come before the closing one, or the cell
                    // would end at the first half of the pair.
                    if (k + 1 < n && text[k + 1] == '"') {
                        value.append('"');
                        k += 2;
                        continue;
                    }
                    closed = true;
                    ++k;
                    break;
                }
                value.append(text[k]);
                ++k;
            }
            // Leaves i unchanged and remembers this quote, so the next turn of the loop reads the
            // same cell as plain text. Without the remembered position the loop would try the same
            // quote forever.
            if (!closed) {
                literalQuoteAt = start;
                continue;
            }
            // Text between the closing quote and the next separator is trimmed and joined to the
            // value, so "ab" in quotes followed by cd gives abcd. Blanks inside the quotes are
            // kept.
            next = k;
            while (next < n && text[next] != '\t' && text[next] != '\n')
                ++next;
            value.append(trimBlanks(text.mid(k, next - k)));
            cells.append(value);
        } else {
            while (next < n && text[next] != '\t' && text[next] != '\n')
                ++next;
            // Tells an empty cell between two TABs, which must count to keep later cells in their
            // columns, from the nothing that follows the last separator of a line.
            const bool lastOfLine = next >= n || text[next] == '\n';
            // Nothing after the last TAB (or an empty line) adds no cell.
            if (next > i || !lastOfLine)
                cells.append(trimBlanks(text.mid(i, next - i)));
        }
        i = next;
        if (i >= n)
            break;
        // A TAB followed by more text leads to the next cell of the same row. One followed by LF
        // or the end of the text closes the row here and takes the LF with it, so that the LF
        // doesn't open a second, empty row.
        if (text[i] == '\t') {
            ++i;
            if (i < n && text[i] != '\n')
                continue;
            // A TAB at the end of a line adds no empty cell.
            if (i < n)
                ++i;
            endRow();
            continue;
        }
        ++i; // LF
        endRow();
    }
    // Closes a last row that has no line feed after it. "a\nb" and "a\nb\n" both give two rows,
    // since a final LF has already closed its row and left cells empty.
    if (!cells.isEmpty() || (n > 0 && text[n - 1] != '\n' && text[n - 1] != '\t'))
        endRow();
    return rows;
}

// Uses the clipboard rules for a single line and keeps the first row if the text holds more. The
// result has at least the marker, so callers can take its last cell without a check.
QByteArrayList NameEditorActionHandler::parseCsvLine(const QByteArray& line)
{
    const QList<QByteArrayList> rows = parseClipboardText(line);
    return rows.isEmpty() ? QByteArrayList{EndOfRow} : rows.first();
}

// Quotes just those texts that parseClipboardText would otherwise split, trim or unquote. A quote
// in the middle is harmless there, so a"b stays as it is, while "x becomes """x" and is read back
// as "x.
QString NameEditorActionHandler::quoteCell(const QString& text)
{
    const bool needsQuotes =
        !text.isEmpty()
        && (text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))
            || text.startsWith(QLatin1Char('"')) || (text.front().unicode() < 0x80 && isBlank(text.front().toLatin1()))
            || (text.back().unicode() < 0x80 && isBlank(text.back().toLatin1())));
    if (!needsQuotes)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Pastes the clipboard downwards from the anchor row, one text row per resource number, staying
// within the anchor's type. PasteTextRow gathers the changes as records, and they leave in a
// single request at the end. The table's own resources aren't written here.
void NameEditorActionHandler::process(const PasteNamesAction& action) const
{
    NameModel* anchor = row(action.resourceId);
    if (anchor == nullptr)
        return;
    const auto anchorResource = anchor->intercomManagerItemViewModel()->keyAssignmentResource();
    const int type = anchorResource->role();
    int number = anchorResource->keyAssignmentIndex();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return;
    const QByteArray text = clipboard->text(QClipboard::Clipboard).toUtf8();
    if (text.isEmpty())
        return;

    // The rows of the anchor's type by resource number, found once for the whole paste.
    QHash<int, NameModel*> rowsByNumber;
    if (auto* state = context_.entityContext->getByAlias<ApplicationState>(QStringLiteral("appState"))) {
        for (const auto& nameRow : state->nameModels()->list()) {
            if (!nameRow)
                continue;
            const auto resource = nameRow->intercomManagerItemViewModel()->keyAssignmentResource();
            // Where two rows share type and number, the first in list order is kept.
            if (resource->role() == type && !rowsByNumber.contains(resource->keyAssignmentIndex()))
                rowsByNumber.insert(resource->keyAssignmentIndex(), nameRow.data());
        }
    }

    std::vector<Resource> records;
    std::vector<PasteNote> notes;
    // Column 0 has no cell of its own, so the paste then starts at column 2, the resource number.
    // PasteTextRow uses up that cell without writing anything, and the next cell goes to the next
    // visible column.
    const int startColumn = action.startingTargetColumn == 0 ? 2 : action.startingTargetColumn;
    for (const QByteArrayList& cells : parseClipboardText(text)) {
        NameModel* target = rowsByNumber.value(number, nullptr);
        // The number moves on only after a row was found, so the paste ends in effect at the first
        // number without a row. Pasting four lines at 5 when 7 doesn't exist fills 5 and 6, and
        // the other two lines are dropped.
        if (target == nullptr)
            continue;
        PasteTextRow(records, target->getId(), startColumn, cells, &notes);
        ++number;
    }
    // What the paste kept only in part is told in the result log, which the
    // bridge's answer adds its own lines to.
    NameEditorViewModel* editor = viewModel();
    auto* vs = context_.entityContext->getByAlias<VisualStateModel>(QStringLiteral("vsModel"));
    if (!notes.empty() && editor != nullptr && vs != nullptr) {
        // A dialog already on screen keeps its lines and gets the new ones added. A closed one
        // starts with an empty list, so that notes of an earlier change don't reappear.
        if (!vs->isResourceChangeResultDialogVisible())
            editor->changeResultLists()->clear();
        for (const PasteNote& note : notes) {
            auto entry = ResourceChangeResultEntry::build();
            entry->setResourceIndex(note.resourceNumber);
            entry->setRole(note.role);
            entry->setField(note.field);
            entry->setErrorCode(note.code);
            editor->changeResultLists()->append(entry);
        }
        editor->changeResultLists()->updateSync();
        vs->setIsResourceChangeResultDialogVisible(true);
    }
    // Sent after the notes are in the list, so the answer's lines come after them. A paste that
    // changes nothing sends no request.
    if (!records.empty() && context_.apiClient)
        context_.apiClient->RequestResourceNameListChange(records);
}

// Walks the cells and the visible columns side by side and compares each value with the present
// one, so that just the differences go into records. A row adds up to two records: one for the
// resource itself and one for its input names, which have an address of their own. The notes
// pointer may be null, and then nothing is noted.
void NameEditorActionHandler::PasteTextRow(std::vector<Resource>& records, const QUuid& rowId, int startColumn,
                                           const QByteArrayList& cells, std::vector<PasteNote>* notes) const
{
    NameModel* nameRow = row(rowId);
    if (nameRow == nullptr)
        return;
    const auto item = nameRow->intercomManagerItemViewModel();
    const auto resource = item->keyAssignmentResource();
    const auto input = item->inputAlphaResource();
    auto* settings = context_.entityContext->getByAlias<ApplicationSettings>(QStringLiteral("applicationSettings"));

    Resource record = addressOf(*resource);
    Resource inputRecord(input->keyAssignmentIndex() - 1, 0, BrimbleAPI::ResourceType::InputAlpha);
    Alphas names;
    Alphas trunked;
    Alphas inputs;
    bool namesChanged = false;
    bool trunkedChanged = false;
    bool otherChanged = false;
    bool inputChanged = false;

    const QString presentNames[4] = {resource->alpha_4(), resource->alpha_6(), resource->alpha_8(), resource->alpha_8U()};
    const QString presentInputs[4] = {input->alpha_4(), input->alpha_6(), input->alpha_8(), input->alpha_8U()};
    const QString presentTrunked[4] = {resource->trunkedAlpha_4(), resource->trunkedAlpha_6(),
                                       resource->trunkedAlpha_8(), resource->trunkedAlpha_8U()};
    auto* intercom = context_.entityContext->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    // With no active intercom the description is held to the Unicode rules, as in the popup's
    // description edit.
    const bool unicodeDescriptions = intercom == nullptr || intercom->uses32CharacterUnicodeDescriptions();
    // Fields as the API numbers them (names 4 to 7, trunked 8 to 11,
    // descriptions 12 and 13), the result log's "Input" fields 21 to 24.
    constexpr int Trimmed = 1;
    constexpr int NotTaken = 2;
    const auto note = [&](int number, int field, int code) {
        if (notes != nullptr)
            notes->push_back(PasteNote{number, resource->role(), field, code});
    };
    const auto descriptionCell = [&](const QByteArray& cell, int field) {
        const QString whole = QString::fromUtf8(cell);
        // The cut is at 32 bytes, before the character rules apply. Twenty letters of two bytes
        // each are 40 bytes, so 16 letters are left.
        const QString kept = alpharules::enteredDescription(QString::fromUtf8(cutUtf8(cell, 32)), unicodeDescriptions);
        if (kept != whole) {
            const bool notAscii = !unicodeDescriptions && contains_unicode(std::string_view(cell.constData(), static_cast<size_t>(cell.size())));
            note(resource->keyAssignmentIndex(), field, notAscii ? NotTaken : Trimmed);
        }
        return kept.toStdString();
    };

    // One name cell of a group: index 0..2 ASCII lengths, 3 the Unicode name;
    // `field` the group's first field, `number` the resource's number.
    const auto nameCell = [&](const QByteArray& cell, int index, const QString& present, Alphas& alphas, bool& mark,
                              int field, int number) {
        // An unchanged cell ends here, before any check, so pasting a copied row back gives
        // neither notes nor changes.
        if (cell == present.toUtf8())
            return;
        // ASCII names refuse a cell with other characters as a whole and keep the present name.
        // Field plus index names the place in the log: column 18 is trunked index 1, thus field 9.
        if (index < 3 && contains_unicode(std::string_view(cell.constData(), static_cast<size_t>(cell.size())))) {
            note(number, field + index, NotTaken);
            return;
        }
        // Control and direction characters go; then the field's length.
        const QString text = alpharules::entered(QString::fromUtf8(cell), index);
        if (text != QString::fromUtf8(cell))
            note(number, field + index, Trimmed);
        // After trimming, the text may turn out to be the present name. The note stays, but
        // nothing is sent for this field.
        if (text == present)
            return;
        alphas.SetAlpha(sizeOf(index), text.toStdString());
        mark = true;
    };
    // Takes exactly Y or N, the letters the copy writes. Anything else, an empty cell or a small y
    // included, leaves the switch as it is. The member pointer lets the four scroll columns share
    // this code.
    const auto scrollCell = [&](const QByteArray& cell, bool present, void (Resource::*set)(const EnabledBoolState&)) {
        if (cell != "Y" && cell != "N")
            return;
        const bool value = cell == "Y";
        if (value == present)
            return;
        (record.*set)(EnabledBoolState(true, value));
        otherChanged = true;
    };

    const bool upperAscii = settings && settings->forceUpperCaseAlphasAscii();
    const bool upperUnicode = settings && settings->forceUpperCaseAlphasUnicode();
    int column = startColumn;
    const int last = cells.size() - 1;
    for (int i = 0; i <= last; ++i) {
        QByteArray cell;
        if (i == last) {
            // The end-of-row marker stands for an empty cell only on an empty line.
            if (last != 0)
                break;
        } else {
            cell = cells[i];
        }
        const bool asciiName = (column >= 3 && column <= 5) || (column >= 7 && column <= 9) || (column >= 17 && column <= 19);
        const bool unicodeName = column == 6 || column == 10 || column == 20;
        // Upper-casing comes before the comparison, so "abcd" pasted over "ABCD" is no change. It
        // also comes before the length rule in nameCell, because it can make a text longer.
        if ((asciiName && upperAscii) || (unicodeName && upperUnicode))
            cell = QString::fromUtf8(cell).toUpper().toUtf8();

        // The column numbers are those of the copy below. Subtracting a group's first column gives
        // the length index, and the number before the resource number is the group's first field
        // in the result log.
        switch (column) {
        case 3: case 4: case 5: case 6:
            nameCell(cell, column - 3, presentNames[column - 3], names, namesChanged, 4, resource->keyAssignmentIndex());
            break;
        case 7: case 8: case 9: case 10:
            nameCell(cell, column - 7, presentInputs[column - 7], inputs, inputChanged, 21, input->keyAssignmentIndex());
            break;
        case 17: case 18: case 19: case 20:
            nameCell(cell, column - 17, presentTrunked[column - 17], trunked, trunkedChanged, 8,
                     resource->keyAssignmentIndex());
            break;
        case 11:
            if (cell != resource->description().toUtf8()) {
                record.SetDescription(descriptionCell(cell, 12));
                otherChanged = true;
            }
            break;
        case 12:
            if (cell != resource->descriptionEx().toUtf8()) {
                record.SetDescriptionEx(descriptionCell(cell, 13));
                otherChanged = true;
            }
            break;
        case 13:
            scrollCell(cell, resource->isScrollLocalSet(), &Resource::SetScrollLocal);
            break;
        case 14:
            scrollCell(cell, resource->isScrollKeltoEditSet(), &Resource::SetScrollKeltoEdit);
            break;
        case 15:
            scrollCell(cell, resource->isScrollTrunkSet(), &Resource::SetScrollTrunk);
            break;
        case 16:
            scrollCell(cell, resource->isScrollTavMirelSet(), &Resource::SetScrollTavMirel);
            break;
        default:
            break;
        }
        // Hidden columns take no cell, which matches the copy leaving them out. A negative column
        // means there is none left, and further cells of the row are dropped.
        column = GetNextVisibleColumn(column);
        if (column < 0)
            break;
    }

    if (namesChanged)
        record.SetAlphas(names);
    if (trunkedChanged)
        record.SetTrunkedAlphas(trunked);
    // Names, trunked names, descriptions and scroll switches of a row travel together in one
    // record. A row without differences adds none.
    if (namesChanged || trunkedChanged || otherChanged)
        records.push_back(record);
    if (inputChanged) {
        inputRecord.SetAlphas(inputs);
        records.push_back(inputRecord);
    }
}

// Flips the scroll switches of the selected cells. Sorting puts the cells of a row next to each
// other, so that they share one record, which is handed over when the id changes and once more
// after the loop.
void NameEditorActionHandler::process(const ToggleCheckBoxesAction& action) const
{
    auto pairs = parseSelection(action.selectedIndexes);
    std::stable_sort(pairs.begin(), pairs.end());
    std::vector<Resource> records;
    QUuid currentId;
    NameModel* current = nullptr;
    bool started = false;
    bool hasRecord = false;
    Resource record;
    for (const auto& [id, column] : pairs) {
        // The started flag covers a first id that equals the null id currentId begins with.
        // Without it such a row would never be looked up.
        if (!started || id != currentId) {
            started = true;
            if (hasRecord)
                records.push_back(record);
            hasRecord = false;
            currentId = id;
            current = row(id);
            if (current == nullptr)
                continue;
            record = addressOf(*current->intercomManagerItemViewModel()->keyAssignmentResource());
            hasRecord = true;
        }
        // Skips the other cells of a row that wasn't found, since its id no longer differs from
        // currentId.
        if (current == nullptr)
            continue;
        const auto resource = current->intercomManagerItemViewModel()->keyAssignmentResource();
        switch (column) {
        // The new value comes from the resource's present state and not from the record, so a cell
        // listed twice is set twice to the same value instead of being flipped back.
        case 13: record.SetScrollLocal(EnabledBoolState(true, !resource->isScrollLocalSet())); break;
        case 14: record.SetScrollKeltoEdit(EnabledBoolState(true, !resource->isScrollKeltoEditSet())); break;
        case 15: record.SetScrollTrunk(EnabledBoolState(true, !resource->isScrollTrunkSet())); break;
        case 16: record.SetScrollTavMirel(EnabledBoolState(true, !resource->isScrollTavMirelSet())); break;
        default: break;
        }
    }
    if (hasRecord)
        records.push_back(record);
    if (!records.empty() && context_.apiClient)
        context_.apiClient->RequestResourceNameListChange(records);
}

// Writes the selected visible cells as TAB-separated text that parseClipboardText can read back.
// The selection isn't sorted here, so rows and cells come out in the order parseSelection gives
// them.
void NameEditorActionHandler::process(const CopyNamesAction& action) const
{
    std::vector<std::pair<QUuid, int>> pairs;
    for (const auto& pair : parseSelection(action.selectedIndexes)) {
        if (isColumnVisible(pair.second))
            pairs.push_back(pair);
    }
    QList<QStringList> rows;
    QUuid previousId;
    for (const auto& [id, column] : pairs) {
        NameModel* nameRow = row(id);
        if (nameRow == nullptr)
            return; // a row that went away ends the copy; the clipboard stays as it was
        const auto item = nameRow->intercomManagerItemViewModel();
        const auto resource = item->keyAssignmentResource();
        const auto input = item->inputAlphaResource();
        QString cell;
        switch (column) {
        case 1: cell = ResourceTypeToString(resource->role()); break;
        case 2: cell = QString::number(resource->keyAssignmentIndex()); break;
        case 3: cell = resource->alpha_4(); break;
        case 4: cell = resource->alpha_6(); break;
        case 5: cell = resource->alpha_8(); break;
        case 6: cell = resource->alpha_8U(); break;
        case 7: cell = input->alpha_4(); break;
        case 8: cell = input->alpha_6(); break;
        case 9: cell = input->alpha_8(); break;
        case 10: cell = input->alpha_8U(); break;
        case 11: cell = resource->description(); break;
        case 12: cell = resource->descriptionEx(); break;
        case 13: cell = resource->isScrollLocalSet() ? QStringLiteral("Y") : QStringLiteral("N"); break;
        case 14: cell = resource->isScrollKeltoEditSet() ? QStringLiteral("Y") : QStringLiteral("N"); break;
        case 15: cell = resource->isScrollTrunkSet() ? QStringLiteral("Y") : QStringLiteral("N"); break;
        case 16: cell = resource->isScrollTavMirelSet() ? QStringLiteral("Y") : QStringLiteral("N"); break;
        case 17: cell = resource->trunkedAlpha_4(); break;
        case 18: cell = resource->trunkedAlpha_6(); break;
        case 19: cell = resource->trunkedAlpha_8(); break;
        case 20: cell = resource->trunkedAlpha_8U(); break;
        // This continue belongs to the for loop, not the switch, so such a column adds no cell and
        // opens no row.
        default: continue; // column 0 yields nothing
        }
        // The isEmpty test covers a first id equal to the null previousId. Without it rows.last()
        // would be called on an empty list.
        if (rows.isEmpty() || id != previousId)
            rows.append(QStringList());
        rows.last().append(quoteCell(cell));
        previousId = id;
    }
    QStringList lines;
    for (QStringList& cells : rows) {
        // Paste drops an empty cell after the last TAB; quoted, it stays a cell.
        if (cells.size() > 1 && cells.last().isEmpty())
            cells.last() = QStringLiteral("\"\"");
        lines.append(cells.join(QLatin1Char('\t')));
    }
    const QString text = lines.join(QLatin1Char('\n'));
    // A single empty cell gives empty text, and the clipboard then keeps what it had.
    if (text.isEmpty()) {
        qDebug() << "Nothing to copy.";
        return;
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

} // namespace zorvan_desktopclient
