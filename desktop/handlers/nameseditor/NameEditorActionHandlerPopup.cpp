// The edit-name popup's working copy: fill, edit with the waterfall, apply,
// revert, and the reset to default of selected cells.

#include "handlers/nameseditor/NameEditorActionHandler.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "dispatch/AlphaRules.h"
#include "dispatch/CallMember.h"
#include "messages/data/Resource.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>

#include <algorithm>

namespace zorvan_desktopclient {

namespace {

using BrimbleMessages::Data::Alphas;
using BrimbleMessages::Data::EnabledBoolState;
using BrimbleMessages::Data::Resource;

// Compared with the active intercom's type in the reset to default, where a device of this type
// leaves columns 14 to 16 alone.
constexpr int TarnDeviceType = 13;

// The four fields of one group of the working copy, by length index 0..3.
struct Group {
    // Getter pointers let the waterfall and the edit pick a field by index instead of repeating
    // the code for each length and group.
    QString (EditNameChangeViewModel::*get[4])() const;
    // Must be in the same order as the getters: the waterfall reads through get[i] and writes
    // through set[i], so a swapped entry would overwrite another field.
    void (EditNameChangeViewModel::*set[4])(const QString&);
};

// Index 3 is the Unicode field in all three groups. The edit uses the action's length format
// directly as this index.
const Group NameGroup = {
    {&EditNameChangeViewModel::alpha_4, &EditNameChangeViewModel::alpha_6, &EditNameChangeViewModel::alpha_8,
     &EditNameChangeViewModel::alpha_8U},
    {&EditNameChangeViewModel::setAlpha_4, &EditNameChangeViewModel::setAlpha_6, &EditNameChangeViewModel::setAlpha_8,
     &EditNameChangeViewModel::setAlpha_8U}};
const Group InputGroup = {
    {&EditNameChangeViewModel::inputAlpha_4, &EditNameChangeViewModel::inputAlpha_6,
     &EditNameChangeViewModel::inputAlpha_8, &EditNameChangeViewModel::inputAlpha_8U},
    {&EditNameChangeViewModel::setInputAlpha_4, &EditNameChangeViewModel::setInputAlpha_6,
     &EditNameChangeViewModel::setInputAlpha_8, &EditNameChangeViewModel::setInputAlpha_8U}};
const Group TrunkGroup = {
    {&EditNameChangeViewModel::trunkedAlpha_4, &EditNameChangeViewModel::trunkedAlpha_6,
     &EditNameChangeViewModel::trunkedAlpha_8, &EditNameChangeViewModel::trunkedAlpha_8U},
    {&EditNameChangeViewModel::setTrunkedAlpha_4, &EditNameChangeViewModel::setTrunkedAlpha_6,
     &EditNameChangeViewModel::setTrunkedAlpha_8, &EditNameChangeViewModel::setTrunkedAlpha_8U}};

// Turns the same index as in Group into the API's length. There is no range check, so the index
// must be 0..3.
BrimbleAPI::AlphaSize sizeOf(int index)
{
    static const BrimbleAPI::AlphaSize sizes[4] = {BrimbleAPI::AlphaSize::Alpha4, BrimbleAPI::AlphaSize::Alpha6,
                                                   BrimbleAPI::AlphaSize::Alpha8, BrimbleAPI::AlphaSize::Alpha8U};
    return sizes[index];
}

// The client counts key assignments from 1 and the record from 0, so 12 is sent as 11. The
// clipboard handlers have their own copy of this function, and a change to the numbering has to be
// made in both.
Resource addressOf(const KeyAssignmentResource& resource)
{
    return Resource(resource.keyAssignmentIndex() - 1, resource.matrixResource()->matrixIndex(),
                    static_cast<BrimbleAPI::ResourceType>(resource.role()));
}

// Puts every edited text that differs from the present one into `alphas`.
bool collectDifferences(Alphas& alphas, const QString (&edited)[4], const QString (&present)[4])
{
    // Fields without a difference aren't set, and the result tells the caller whether to attach
    // the names at all. An edited text that is now empty differs from a filled one, so clearing a
    // name counts as a change and is passed on as empty text.
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        if (edited[i] != present[i]) {
            alphas.SetAlpha(sizeOf(i), edited[i].toStdString());
            any = true;
        }
    }
    return any;
}

} // namespace

// Copies a table row into the popup's working copy, so that edits stay apart from the row until
// they are applied. If the row isn't found, the working copy keeps its earlier contents.
void NameEditorActionHandler::process(const FillNameChangeViewModelAction& action) const
{
    EditNameChangeViewModel* copy = workingCopy();
    if (copy == nullptr || context_.entityContext == nullptr)
        return;
    const auto nameRow = context_.entityContext->getSharedPointerById<NameModel>(action.resourceId);
    if (!nameRow)
        return;
    // Apply and revert get the row's id back from this model and read it without a null check, so
    // a fill has to come before them.
    copy->setNameModel(nameRow);
    const auto item = nameRow->intercomManagerItemViewModel();
    const auto resource = item->keyAssignmentResource();

    copy->setAlpha_4(resource->alpha_4());
    copy->setAlpha_4_changed(resource->alpha_4_changed());
    copy->setAlpha_6(resource->alpha_6());
    copy->setAlpha_6_changed(resource->alpha_6_changed());
    copy->setAlpha_8(resource->alpha_8());
    copy->setAlpha_8_changed(resource->alpha_8_changed());
    copy->setAlpha_8U(resource->alpha_8U());
    copy->setAlpha_8U_changed(resource->alpha_8U_changed());
    // The changed marks come from the resource, but the duplicate marks from the table row.
    copy->setAlpha_4_isDuplicate(nameRow->alpha4_isDuplicate());
    copy->setAlpha_6_isDuplicate(nameRow->alpha6_isDuplicate());
    copy->setAlpha_8_isDuplicate(nameRow->alpha8_isDuplicate());
    copy->setAlpha_8U_isDuplicate(nameRow->alpha8U_isDuplicate());

    copy->setDescription(resource->description());
    copy->setDescription_changed(resource->description_changed());
    copy->setDescriptionEx(resource->descriptionEx());
    copy->setDescriptionEx_changed(resource->descriptionEx_changed());

    // Input names belong to a resource of their own, with its own texts and marks, and are read
    // just for rows that have them.
    if (isInputNameRow(*nameRow)) {
        const auto input = item->inputAlphaResource();
        copy->setInputAlpha_4(input->alpha_4());
        copy->setInputAlpha_4_changed(input->alpha_4_changed());
        copy->setInputAlpha_6(input->alpha_6());
        copy->setInputAlpha_6_changed(input->alpha_6_changed());
        copy->setInputAlpha_8(input->alpha_8());
        copy->setInputAlpha_8_changed(input->alpha_8_changed());
        copy->setInputAlpha_8U(input->alpha_8U());
        copy->setInputAlpha_8U_changed(input->alpha_8U_changed());
        copy->setInputAlpha_4_isDuplicate(nameRow->inputAlpha4_isDuplicate());
        copy->setInputAlpha_6_isDuplicate(nameRow->inputAlpha6_isDuplicate());
        copy->setInputAlpha_8_isDuplicate(nameRow->inputAlpha8_isDuplicate());
        copy->setInputAlpha_8U_isDuplicate(nameRow->inputAlpha8U_isDuplicate());
    } else {
        // The working copy is reused from row to row. Without this the input names of the row
        // shown before would stay in the popup.
        copy->setInputAlpha_4(QString());
        copy->setInputAlpha_6(QString());
        copy->setInputAlpha_8(QString());
        copy->setInputAlpha_8U(QString());
        copy->setInputAlpha_4_changed(false);
        copy->setInputAlpha_6_changed(false);
        copy->setInputAlpha_8_changed(false);
        copy->setInputAlpha_8U_changed(false);
    }

    // Trunked names are copied for every row, whether or not the device offers them. Apply is
    // where their availability is tested.
    copy->setTrunkedAlpha_4(resource->trunkedAlpha_4());
    copy->setTrunkedAlpha_4_changed(resource->trunkedAlpha_4_changed());
    copy->setTrunkedAlpha_6(resource->trunkedAlpha_6());
    copy->setTrunkedAlpha_6_changed(resource->trunkedAlpha_6_changed());
    copy->setTrunkedAlpha_8(resource->trunkedAlpha_8());
    copy->setTrunkedAlpha_8_changed(resource->trunkedAlpha_8_changed());
    copy->setTrunkedAlpha_8U(resource->trunkedAlpha_8U());
    copy->setTrunkedAlpha_8U_changed(resource->trunkedAlpha_8U_changed());
    copy->setTrunkedAlpha_4_isDuplicate(nameRow->trunkAlpha4_isDuplicate());
    copy->setTrunkedAlpha_6_isDuplicate(nameRow->trunkAlpha6_isDuplicate());
    copy->setTrunkedAlpha_8_isDuplicate(nameRow->trunkAlpha8_isDuplicate());
    copy->setTrunkedAlpha_8U_isDuplicate(nameRow->trunkAlpha8U_isDuplicate());
}

// Stores one edited name and lets the fields that still had the old text follow. The order is
// fixed: upper-case, apply the field's rules, read the old text, store the new one, then run the
// waterfalls with both texts.
void NameEditorActionHandler::process(const UpdatePopupModelNameAction& action) const
{
    EditNameChangeViewModel* copy = workingCopy();
    if (copy == nullptr)
        return;
    auto* settings = context_.entityContext->getByAlias<ApplicationSettings>(QStringLiteral("applicationSettings"));
    auto* intercom = context_.entityContext->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    const bool inputEnabled = intercom && intercom->isInputAlphaEnabled();
    const int format = action.alphaLengthFormat;
    // The format indexes lengths and the Group tables, so the range is tested before either is
    // used.
    const bool validFormat = format >= 0 && format <= 3;
    static const int lengths[4] = {4, 6, 8, 8};
    // The 4 for an unknown format merely keeps the value defined. Nothing is stored in that case,
    // and no waterfall gets to use it.
    const int length = validFormat ? lengths[format] : 4;
    // Formats 2 and 3 both have length 8, so the length alone can't tell the ASCII name from the
    // Unicode one.
    const bool isUnicode = format == 3;

    QString text = action.name;
    if (settings && ((format != 3 && settings->forceUpperCaseAlphasAscii()) || (format == 3 && settings->forceUpperCaseAlphasUnicode())))
        text = text.toUpper();
    // Whatever the field let through (a paste, a script): the field's own
    // character set and length, after upper-casing, which may lengthen it.
    // Followers are as long or longer, so the text fits them too.
    if (validFormat)
        text = alpharules::entered(text, format);

    const auto store = [&](const Group& group, const char* invalidLine) -> std::pair<bool, QString> {
        if (!validFormat) {
            qDebug() << invalidLine;
            return {false, QString()};
        }
        // The old text must be read before the new one is stored, because the waterfalls find
        // followers by comparing with it. The flag returned beside it tells an unknown format from
        // an old text that was empty.
        const QString old = callMember(copy, group.get[format]);
        callMember(copy, group.set[format], text);
        return {true, old};
    };

    // The type picks the group: 0 the names, 1 the input names, 2 the trunked names. A name edit
    // can reach all three groups, while an input or trunked edit stays within its own.
    switch (action.alphaType) {
    case 0: {
        const auto [stored, old] = store(NameGroup, "Invalid Alpha Length parameter for ChangeAlphaAction");
        if (!stored)
            return; // an unknown length stores nothing and runs no waterfall
        // With ABCD in all fields, changing the 4-character name to WXYZ changes the longer names
        // too. An 8-character name that had been set to STUDIO 1 no longer equals the old text and
        // stays.
        handleWaterfall(text, old, length);
        handleTrunkWaterfall(text, old, length, isUnicode);
        // Without an intercom that has input names enabled, a name edit doesn't touch the input
        // fields.
        if (inputEnabled)
            handleInputWaterfall(text, old, length, isUnicode);
        break;
    }
    case 1: {
        const auto [stored, old] = store(InputGroup, "Invalid Alpha Length parameter for ChangeInputAlphaAction");
        // The edited input field itself is stored in any case. Just the spreading to other input
        // fields depends on the intercom.
        if (stored && inputEnabled)
            handleInputWaterfall(text, old, length, isUnicode);
        break;
    }
    case 2: {
        const auto [stored, old] = store(TrunkGroup, "Invalid Alpha Length parameter for ChangeTrunkAlphaAction");
        if (stored)
            handleTrunkWaterfall(text, old, length, isUnicode);
        break;
    }
    default:
        break;
    }
}

// Spreads a name edit to the longer fields of the name group. A field follows if it still has
// exactly the old text, which is taken to mean that it was never given a name of its own. Empty
// fields thus follow when the old text was empty.
void NameEditorActionHandler::handleWaterfall(QString newText, QString oldText, int length) const
{
    EditNameChangeViewModel* copy = workingCopy();
    if (copy == nullptr)
        return;
    // By length index: an edit of length 4 reaches 6, 8 and Unicode, one of length 6 reaches 8 and
    // Unicode, and one of length 8 reaches Unicode. After an edit of the Unicode name that field
    // already has the new text, so nothing else moves.
    const bool follows[4] = {false, length < 6, length < 8, length <= 8};
    for (int i = 0; i < 4; ++i) {
        if (follows[i] && callMember(copy, NameGroup.get[i]) == oldText)
            callMember(copy, NameGroup.set[i], newText);
    }
}

namespace {

// The waterfall for input and trunked names. Unlike the one for names it includes the field of the
// same length, because the edit may come from the name group, whose 4-character name has a
// counterpart here.
void cascade(EditNameChangeViewModel* copy, const Group& group, const QString& newText, const QString& oldText,
             int length, bool isUnicode)
{
    if (copy == nullptr)
        return;
    // A 6-character edit reaches 6, 8 and Unicode. A Unicode edit has length 8 as well, so
    // isUnicode keeps it out of the ASCII field at index 2, and it reaches index 3 alone.
    const bool follows[4] = {length == 4, length <= 6, length <= 8 && !isUnicode, length <= 8};
    for (int i = 0; i < 4; ++i) {
        // When the edit was made in this same group, the edited field already has the new text. It
        // matches the old text only if both are equal, and then the write changes nothing.
        if (follows[i] && callMember(copy, group.get[i]) == oldText)
            callMember(copy, group.set[i], newText);
    }
}

} // namespace

// Runs after edits of a name or a trunked name. The old text after a name edit is the name's, so a
// trunked name follows as long as it was the same as the name.
void NameEditorActionHandler::handleTrunkWaterfall(QString newText, QString oldText, int length, bool isUnicode) const
{
    cascade(workingCopy(), TrunkGroup, newText, oldText, length, isUnicode);
}

// Callers test first that the intercom has input names enabled. This method doesn't test it again.
void NameEditorActionHandler::handleInputWaterfall(QString newText, QString oldText, int length, bool isUnicode) const
{
    cascade(workingCopy(), InputGroup, newText, oldText, length, isUnicode);
}

// Descriptions have no followers, so the text goes through the character rules and straight into
// one field. With no active intercom the Unicode rules apply.
void NameEditorActionHandler::process(const UpdateDescriptionTextAction& action) const
{
    EditNameChangeViewModel* copy = workingCopy();
    if (copy == nullptr)
        return;
    auto* intercom = context_.entityContext->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    const QString text =
        alpharules::enteredDescription(action.description, intercom == nullptr || intercom->uses32CharacterUnicodeDescriptions());
    if (action.isExtended)
        copy->setDescriptionEx(text);
    else
        copy->setDescription(text);
}

// Compares the working copy with the resource as it is now, not as it was at the fill, and sends
// the differences. A field that changed in the resource while the popup was open therefore counts
// as a difference too. The resource itself isn't written here.
void NameEditorActionHandler::process(const ApplyResourceNameChangeAction&) const
{
    EditNameChangeViewModel* copy = workingCopy();
    const QUuid rowId = copy ? copy->nameModel()->getId() : QUuid();
    // The row is looked up again by id, since it may have left the table after the fill. A missing
    // working copy ends in the same warning.
    NameModel* nameRow = copy ? row(rowId) : nullptr;
    if (nameRow == nullptr) {
        qWarning() << "Unable to find resource in SetResourceNameAction";
        return;
    }
    const auto item = nameRow->intercomManagerItemViewModel();
    const auto resource = item->keyAssignmentResource();
    std::vector<Resource> records;

    Resource record = addressOf(*resource);
    Alphas names;
    // The four texts on both sides must be in length index order, because collectDifferences
    // compares them by position and takes the API length from that position.
    bool resourceChanged = collectDifferences(names, {copy->alpha_4(), copy->alpha_6(), copy->alpha_8(), copy->alpha_8U()},
                                              {resource->alpha_4(), resource->alpha_6(), resource->alpha_8(), resource->alpha_8U()});
    if (resourceChanged)
        record.SetAlphas(names);
    bool trunkedChanged = false;
    // Trunked names are sent just for resources of matrix 0, and only while they are available.
    // For other rows, edits in those fields are passed over.
    if (trunkedNamesAvailable() && resource->matrixResource()->matrixIndex() == 0) {
        Alphas trunked;
        trunkedChanged = collectDifferences(
            trunked, {copy->trunkedAlpha_4(), copy->trunkedAlpha_6(), copy->trunkedAlpha_8(), copy->trunkedAlpha_8U()},
            {resource->trunkedAlpha_4(), resource->trunkedAlpha_6(), resource->trunkedAlpha_8(), resource->trunkedAlpha_8U()});
        if (trunkedChanged)
            record.SetTrunkedAlphas(trunked);
    }
    // The description shares the record with the names, so a changed name and a changed
    // description make one record.
    if (copy->description() != resource->description()) {
        record.SetDescription(copy->description().toStdString());
        resourceChanged = true;
    }
    if (copy->descriptionEx() != resource->descriptionEx()) {
        record.SetDescriptionEx(copy->descriptionEx().toStdString());
        resourceChanged = true;
    }
    if (resourceChanged || trunkedChanged)
        records.push_back(record);

    if (isInputNameRow(*nameRow)) {
        const auto input = item->inputAlphaResource();
        // Input names go out in a second record, addressed by the input's own index, with matrix 0
        // and the InputAlpha type. It is added even if the resource's own record had no changes.
        Resource inputRecord(input->keyAssignmentIndex() - 1, 0, BrimbleAPI::ResourceType::InputAlpha);
        Alphas inputs;
        if (collectDifferences(inputs, {copy->inputAlpha_4(), copy->inputAlpha_6(), copy->inputAlpha_8(), copy->inputAlpha_8U()},
                               {input->alpha_4(), input->alpha_6(), input->alpha_8(), input->alpha_8U()})) {
            inputRecord.SetAlphas(inputs);
            records.push_back(inputRecord);
        }
    }
    // Applying an unchanged popup sends nothing. Otherwise one request takes both records.
    if (!records.empty() && context_.apiClient)
        context_.apiClient->RequestResourceNameListChange(records);
}

// Puts the resource's present texts back into the working copy without sending anything. The row
// is found through the model stored by the fill, and if it is gone the edits stay.
void NameEditorActionHandler::process(const RevertChangesAction&) const
{
    EditNameChangeViewModel* copy = workingCopy();
    if (copy == nullptr)
        return;
    NameModel* nameRow = row(copy->nameModel()->getId());
    if (nameRow == nullptr)
        return;
    const auto item = nameRow->intercomManagerItemViewModel();
    const auto resource = item->keyAssignmentResource();
    // Setters signal only on a change, so only the fields that differ move.
    copy->setAlpha_4(resource->alpha_4());
    copy->setAlpha_6(resource->alpha_6());
    copy->setAlpha_8(resource->alpha_8());
    copy->setAlpha_8U(resource->alpha_8U());
    copy->setTrunkedAlpha_4(resource->trunkedAlpha_4());
    copy->setTrunkedAlpha_6(resource->trunkedAlpha_6());
    copy->setTrunkedAlpha_8(resource->trunkedAlpha_8());
    copy->setTrunkedAlpha_8U(resource->trunkedAlpha_8U());
    copy->setDescription(resource->description());
    copy->setDescriptionEx(resource->descriptionEx());
    auto* intercom = context_.entityContext->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    // With no intercom, or one without input names enabled, the input texts are left untouched.
    if (intercom != nullptr && intercom->isInputAlphaEnabled()) {
        const auto input = item->inputAlphaResource();
        copy->setInputAlpha_4(input->alpha_4());
        copy->setInputAlpha_6(input->alpha_6());
        copy->setInputAlpha_8(input->alpha_8());
        copy->setInputAlpha_8U(input->alpha_8U());
    }
}

// Gathers the selected cells into records that name the fields to reset, skipping those the device
// doesn't have. Columns 4 and 9 of one row give a name record and an input record, provided the
// row has role 0 and input names are enabled.
void NameEditorActionHandler::process(const ResetResourceToDefaultAction& action) const
{
    auto pairs = parseSelection(action.fieldsToClear);
    // Brings the cells of a row together. The loop builds one row at a time and would otherwise
    // split a row over several records.
    std::stable_sort(pairs.begin(), pairs.end());
    auto* intercom = context_.entityContext->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    // With no active intercom these flags are false, so Unicode names, input names and the
    // extended description are skipped. The last flag works the other way round: false lets
    // columns 14 to 16 be reset.
    const bool unicode = intercom && intercom->isUnicodeSupported();
    const bool inputEnabled = intercom && intercom->isInputAlphaEnabled();
    const bool secondary = intercom && intercom->usesSecondaryDescriptions();
    const bool tarn = intercom && static_cast<int>(intercom->intercomType()) == TarnDeviceType;
    const bool trunked = trunkedNamesAvailable();

    std::vector<Resource> records;
    bool started = false;
    QUuid currentId;
    bool hasCurrent = false;
    bool hasInput = false;
    Resource record;
    Resource inputRecord;
    Alphas names, trunkedNames, inputs;
    bool namesCleared = false, trunkedCleared = false, otherCleared = false, inputCleared = false;

    // Finishes the row being built. It reads the shared variables by reference, so it has to run
    // before they are refilled for the next row. It does nothing before the first row or after a
    // row that wasn't found.
    const auto handOver = [&] {
        if (!hasCurrent)
            return;
        if (namesCleared)
            record.SetAlphas(names);
        if (trunkedCleared)
            record.SetTrunkedAlphas(trunkedNames);
        if (namesCleared || trunkedCleared || otherCleared)
            records.push_back(record);
        if (hasInput && inputCleared) {
            inputRecord.SetAlphas(inputs);
            records.push_back(inputRecord);
        }
    };

    for (const auto& [id, column] : pairs) {
        if (!started || id != currentId) {
            started = true;
            // Comes before hasCurrent is cleared and the record replaced, or the previous row's
            // fields would be lost.
            handOver();
            currentId = id;
            // Stays false if the row isn't found, which makes the loop skip the rest of its cells
            // and keeps handOver from adding the previous record twice.
            hasCurrent = false;
            NameModel* nameRow = row(id);
            if (nameRow == nullptr)
                continue;
            const auto item = nameRow->intercomManagerItemViewModel();
            const auto resource = item->keyAssignmentResource();
            record = addressOf(*resource);
            // Names and marks start anew with each row, so that a field selected in one row isn't
            // reset in the next.
            names = trunkedNames = inputs = Alphas();
            namesCleared = trunkedCleared = otherCleared = inputCleared = false;
            // Rows of other roles have no input record, and their selected input cells are passed
            // over.
            hasInput = resource->role() == 0 && inputEnabled;
            if (hasInput)
                inputRecord = Resource(item->inputAlphaResource()->keyAssignmentIndex() - 1, 0,
                                       BrimbleAPI::ResourceType::InputAlpha);
            hasCurrent = true;
        }
        if (!hasCurrent)
            continue;
        // Setting an empty text is what puts a name or description into the record. Fields that
        // aren't selected are never set.
        const std::string empty;
        switch (column) {
        case 3: case 4: case 5:
            names.SetAlpha(sizeOf(column - 3), empty);
            namesCleared = true;
            break;
        case 6:
            if (unicode) {
                names.SetAlpha(sizeOf(3), empty);
                namesCleared = true;
            }
            break;
        case 7: case 8: case 9: case 10:
            // Column 10 is the Unicode input name and needs Unicode support on top of the input
            // record. Columns 7 to 9 need the record alone.
            if (hasInput && (column != 10 || unicode)) {
                inputs.SetAlpha(sizeOf(column - 7), empty);
                inputCleared = true;
            }
            break;
        case 11:
            record.SetDescription(empty);
            otherCleared = true;
            break;
        case 12:
            if (secondary) {
                record.SetDescriptionEx(empty);
                otherCleared = true;
            }
            break;
        case 13:
            // The first value is false here, while toggle and paste pass true. Column 13 is reset
            // on all device types, unlike the three scroll columns after it.
            record.SetScrollLocal(EnabledBoolState(false, true));
            otherCleared = true;
            break;
        case 14: case 15: case 16:
            if (!tarn) {
                const EnabledBoolState cleared(false, true);
                if (column == 14)
                    record.SetScrollKeltoEdit(cleared);
                else if (column == 15)
                    record.SetScrollTrunk(cleared);
                else
                    record.SetScrollTavMirel(cleared);
                otherCleared = true;
            }
            break;
        case 17: case 18: case 19: case 20:
            // Column 20 is the Unicode trunked name, so it needs both trunked names and Unicode
            // support.
            if (trunked && (column != 20 || unicode)) {
                trunkedNames.SetAlpha(sizeOf(column - 17), empty);
                trunkedCleared = true;
            }
            break;
        // Other columns, such as type and number, reset nothing. A row with just those cells
        // selected leaves the marks false, and handOver adds no record for it.
        default:
            break;
        }
    }
    // The loop hands a row over when the next one begins, so the last row needs this call.
    handOver();
    // Goes out through the reset request, not the name change request that apply and paste use.
    if (!records.empty() && context_.apiClient)
        context_.apiClient->RequestResetResourceToDefault(records);
}

} // namespace zorvan_desktopclient
