/*
 * Runs the names popup from one table that ties each field to its accessors in the scratch view
 * model and to its property on the source entity. A fill copies the entity's names into the view
 * model, takes a snapshot in filledAlphas_ and starts a watch that carries later bridge changes
 * into untouched fields. Each typed edit is normalised, stored and then passed on to the longer
 * names that still held the old text. Apply compares the fields with both the snapshot and the
 * entity to decide what to send; Revert copies the entity's names back. Snapshot and table share
 * one order, so a position means the same field in both.
 */
#include "handlers/propertyeditor/PropertyEditorActionHandler.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "dispatch/AlphaRules.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>
#include <QObject>

#include <array>
#include <type_traits>

// The names popup: a scratch view model filled from the shown resource, the
// waterfall while the user types, and one change request per edited name that
// differs from the resource when the popup closes.

namespace zorvan_desktopclient {

namespace {

using Vm = AlphaChangeViewModel;

// The group decides which entity a field is read from and which request Apply sends for it.
enum class Group { Names, Input, Trunked };

// The twelve fields of the popup, in the order they are applied.
struct Field {
    Group group;
    int length;
    // Tells the two 8-character fields of a group apart; it is false for lengths 4 and 6.
    bool unicode;
    QString (Vm::*get)() const;
    void (Vm::*set)(const QString&);
    void (Vm::*setChanged)(bool);
    // The property of the source entity: names and input names come from
    // "alpha_N" of the resource or input alpha resource, trunked names from
    // "trunkedAlpha_N" of the resource.
    const char* source;
    // Like source, this is looked up by name at run time. A misspelt property still compiles and
    // simply reads as an empty text or false, so check both strings when adding a row.
    const char* sourceChanged;
};

// The row order is relied on elsewhere. filledAlphas_ is matched to the rows by position, and
// groupWaterfall expects the rows of each group in the order 4, 6, 8, Unicode 8, with exactly four
// rows to a group.
const std::array<Field, 12>& fields()
{
    static const std::array<Field, 12> table = {{
        {Group::Names, 4, false, &Vm::alpha_4, &Vm::setAlpha_4, &Vm::setAlpha_4_changed, "alpha_4", "alpha_4_changed"},
        {Group::Names, 6, false, &Vm::alpha_6, &Vm::setAlpha_6, &Vm::setAlpha_6_changed, "alpha_6", "alpha_6_changed"},
        {Group::Names, 8, false, &Vm::alpha_8, &Vm::setAlpha_8, &Vm::setAlpha_8_changed, "alpha_8", "alpha_8_changed"},
        {Group::Names, 8, true, &Vm::alpha_8U, &Vm::setAlpha_8U, &Vm::setAlpha_8U_changed, "alpha_8U", "alpha_8U_changed"},
        {Group::Input, 4, false, &Vm::inputAlpha_4, &Vm::setInputAlpha_4, &Vm::setInputAlpha_4_changed, "alpha_4",
         "alpha_4_changed"},
        {Group::Input, 6, false, &Vm::inputAlpha_6, &Vm::setInputAlpha_6, &Vm::setInputAlpha_6_changed, "alpha_6",
         "alpha_6_changed"},
        {Group::Input, 8, false, &Vm::inputAlpha_8, &Vm::setInputAlpha_8, &Vm::setInputAlpha_8_changed, "alpha_8",
         "alpha_8_changed"},
        {Group::Input, 8, true, &Vm::inputAlpha_8U, &Vm::setInputAlpha_8U, &Vm::setInputAlpha_8U_changed, "alpha_8U",
         "alpha_8U_changed"},
        {Group::Trunked, 4, false, &Vm::trunkedAlpha_4, &Vm::setTrunkedAlpha_4, &Vm::setTrunkedAlpha_4_changed,
         "trunkedAlpha_4", "trunkedAlpha_4_changed"},
        {Group::Trunked, 6, false, &Vm::trunkedAlpha_6, &Vm::setTrunkedAlpha_6, &Vm::setTrunkedAlpha_6_changed,
         "trunkedAlpha_6", "trunkedAlpha_6_changed"},
        {Group::Trunked, 8, false, &Vm::trunkedAlpha_8, &Vm::setTrunkedAlpha_8, &Vm::setTrunkedAlpha_8_changed,
         "trunkedAlpha_8", "trunkedAlpha_8_changed"},
        {Group::Trunked, 8, true, &Vm::trunkedAlpha_8U, &Vm::setTrunkedAlpha_8U, &Vm::setTrunkedAlpha_8U_changed,
         "trunkedAlpha_8U", "trunkedAlpha_8U_changed"},
    }};
    return table;
}

// The field of a group for an edited length; null for an unknown length.
const Field* fieldFor(Group group, int length, bool unicode)
{
    if (length != 4 && length != 6 && length != 8)
        return nullptr;
    // The unicode flag counts only for length 8. An edit of length 6 with unicode set still finds
    // the one 6-character field, while length 8 with unicode set finds the 8U field.
    for (const Field& field : fields())
        if (field.group == group && field.length == length && (length != 8 || field.unicode == unicode))
            return &field;
    return nullptr;
}

QString sourceText(const QObject& source, const Field& field)
{
    return source.property(field.source).toString();
}

bool sourceChanged(const QObject& source, const Field& field)
{
    return source.property(field.sourceChanged).toBool();
}

bool isLocalPort(const KeyAssignmentResource& resource)
{
    // The role is tested first, so matrixResource() is dereferenced only for a point-to-point
    // resource. Matrix index 0 counts as local.
    return resource.role() == static_cast<int>(BrimbleAPI::ResourceType::PointToPoint)
        && resource.matrixResource()->matrixIndex() == 0;
}

} // namespace

AlphaChangeViewModel* PropertyEditorActionHandler::alphaViewModel() const
{
    return entityContext_->getByAlias<AlphaChangeViewModel>(QStringLiteral("alphaChangeVm"));
}

bool PropertyEditorActionHandler::inputNamesEnabled() const
{
    auto* intercom = entityContext_->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    // With no active intercom the input names count as disabled.
    return intercom != nullptr && intercom->isInputAlphaEnabled();
}

// Decides whether fill, bridge updates, Apply and the waterfall from a plain name touch the
// trunked names. Active trunking is enough by itself; otherwise file mode must be on and the
// intercom type must not be 13.
bool PropertyEditorActionHandler::trunkedNamesTakePart() const
{
    auto* intercom = entityContext_->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    if (intercom == nullptr)
        return false;
    if (intercom->isTrunkingActive())
        return true;
    auto* fileMode = entityContext_->getByAlias<FileModeModel>(QStringLiteral("fileModeModel"));
    return fileMode != nullptr && fileMode->isInFileMode() && static_cast<int>(intercom->intercomType()) != 13;
}

// Reads the fields in table order, so entry i belongs to fields()[i]. Without a view model the
// list is empty, which the users of filledAlphas_ recognise by comparing its size with the
// table's.
QStringList PropertyEditorActionHandler::currentAlphaFields() const
{
    QStringList texts;
    if (auto* vm = alphaViewModel())
        for (const Field& field : fields())
            texts << (vm->*field.get)();
    return texts;
}

void PropertyEditorActionHandler::rememberFilledAlphas() const
{
    filledAlphas_ = currentAlphaFields();
}

namespace {

// The entities a filled popup edits, by group; null where a group has none.
struct Sources {
    const QObject* names = nullptr;
    const QObject* input = nullptr;
    const QObject* trunked = nullptr;

    // Input and trunked may be null, so callers test the result and leave the fields of such a
    // group untouched.
    const QObject* of(Group group) const
    {
        return group == Group::Names ? names : group == Group::Input ? input : trunked;
    }
};

} // namespace

void PropertyEditorActionHandler::watchEditedEntities() const
{
    // Replacing the object destroys the previous watch and with it the connections to the entities
    // of the last fill. This comes before the early returns, so old entities stop driving the
    // popup even when nothing new is connected.
    alphaWatch_ = std::make_unique<QObject>();
    auto* vm = alphaViewModel();
    if (vm == nullptr)
        return;
    QObject* watch = alphaWatch_.get();
    // Capturing this is tied to the handler's lifetime: the handler owns the watch, and the
    // connections end when the watch is destroyed.
    const auto follow = [this] { followBridgeAlphas(); };
    // Generic because plain resources, groups and input alpha resources have the same four signal
    // names but no shared type here that declares them.
    const auto connectNames = [&](auto* entity) {
        using T = std::remove_pointer_t<decltype(entity)>;
        QObject::connect(entity, &T::alpha_4Changed, watch, follow);
        QObject::connect(entity, &T::alpha_6Changed, watch, follow);
        QObject::connect(entity, &T::alpha_8Changed, watch, follow);
        QObject::connect(entity, &T::alpha_8UChanged, watch, follow);
    };
    // Both slots hold an object after a fill, one of them newly built as a filler. Being present
    // in the entity context is what marks the slot that is really edited.
    if (entityContext_->contains(vm->agrpResource()->getId())) {
        connectNames(vm->agrpResource().data());
        return;
    }
    auto resource = vm->resource();
    if (!entityContext_->contains(resource->getId()))
        return;
    connectNames(resource.data());
    // Connected even when trunked names take no part at the moment; followBridgeAlphas checks that
    // again on each change. The input names below are handled the same way.
    QObject::connect(resource.data(), &KeyAssignmentResource::trunkedAlpha_4Changed, watch, follow);
    QObject::connect(resource.data(), &KeyAssignmentResource::trunkedAlpha_6Changed, watch, follow);
    QObject::connect(resource.data(), &KeyAssignmentResource::trunkedAlpha_8Changed, watch, follow);
    QObject::connect(resource.data(), &KeyAssignmentResource::trunkedAlpha_8UChanged, watch, follow);
    const int number = resource->keyAssignmentIndex();
    if (isLocalPort(*resource))
        if (auto* input = entityContext_->find<InputAlphaResource>(
                [number](InputAlphaResource* r) { return r->keyAssignmentIndex() == number; }))
            connectNames(input);
}

// A name that the bridge changed while the popup is open replaces the filled
// one, unless the user has edited that field.
void PropertyEditorActionHandler::followBridgeAlphas() const
{
    auto* vm = alphaViewModel();
    // A snapshot of another size means that no fill has completed, and indexing it below would run
    // past its end.
    if (vm == nullptr || filledAlphas_.size() != static_cast<int>(fields().size()))
        return;
    Sources sources;
    if (entityContext_->contains(vm->agrpResource()->getId())) {
        sources.names = vm->agrpResource().data();
    } else {
        auto resource = vm->resource();
        if (!entityContext_->contains(resource->getId()))
            return;
        sources.names = resource.data();
        if (trunkedNamesTakePart())
            sources.trunked = resource.data();
        const int number = resource->keyAssignmentIndex();
        if (inputNamesEnabled() && isLocalPort(*resource))
            sources.input = entityContext_->find<InputAlphaResource>(
                [number](InputAlphaResource* r) { return r->keyAssignmentIndex() == number; });
    }
    // One signal leads to a pass over the whole table, as the callback does not say which name
    // changed. For fields whose source did not change, the pass writes back the same text.
    for (int i = 0; i < static_cast<int>(fields().size()); ++i) {
        const Field& field = fields()[static_cast<size_t>(i)];
        const QObject* source = sources.of(field.group);
        // Equality with the snapshot is the test for an untouched field. With "ABCD" filled and
        // "ABCD" still shown, a bridge change to "WXYZ" replaces both. If the user has typed
        // "ABCE", field and snapshot stay as they are, and Apply still sees an edit.
        if (source == nullptr || (vm->*field.get)() != filledAlphas_[i])
            continue;
        const QString text = sourceText(*source, field);
        // The snapshot moves along with the field; otherwise the bridge's new name would look like
        // a user edit to Apply and to the next bridge change.
        filledAlphas_[i] = text;
        (vm->*field.set)(text);
        (vm->*field.setChanged)(sourceChanged(*source, field));
    }
}

void PropertyEditorActionHandler::process(const FillAlphaViewModelAction& action) const
{
    auto* vm = alphaViewModel();
    if (vm == nullptr)
        return;
    // The id alone does not tell the kind of entity, so the key assignment resource is tried first
    // and the group second. If neither exists, the popup keeps its old contents.
    auto resource = entityContext_->getSharedPointerById<KeyAssignmentResource>(action.resourceId);
    if (!resource) {
        auto group = entityContext_->getSharedPointerById<AssignmentGroupResource>(action.resourceId);
        if (!group) {
            qWarning() << "FillAlphaViewModelAction unable to find resource" << action.resourceId;
            return;
        }
        fillAssignmentGroupAlphaViewModel(group.data());
        return;
    }
    vm->setResource(resource);
    // An empty group takes the other slot, so the contains() test does not find a group left from
    // an earlier fill.
    vm->setAgrpResource(AssignmentGroupResource::build());
    const InputAlphaResource* input = nullptr;
    bool inputTakesPart = inputNamesEnabled() && isLocalPort(*resource);
    if (inputTakesPart) {
        const int number = resource->keyAssignmentIndex();
        // A missing input resource is only logged. The input fields then become empty, and Apply
        // skips them because it finds no input resource either.
        input = entityContext_->find<InputAlphaResource>(
            [number](InputAlphaResource* r) { return r->keyAssignmentIndex() == number; });
        if (input == nullptr)
            qWarning() << "FillAlphaViewModelAction unable to find input alphas for index" << number;
    }
    const bool trunked = trunkedNamesTakePart();
    for (const Field& field : fields()) {
        const QObject* source = nullptr;
        switch (field.group) {
        case Group::Names: source = resource.data(); break;
        case Group::Input: source = input; break;
        case Group::Trunked:
            if (!trunked)
                continue;  // left as they were
            source = resource.data();
            break;
        }
        (vm->*field.set)(source ? sourceText(*source, field) : QString());
        (vm->*field.setChanged)(source ? sourceChanged(*source, field) : false);
    }
    // The snapshot must follow the last setter, since it reads the fields back from the view
    // model. The watch starts after it, so a bridge change is compared with the names of this
    // fill.
    rememberFilledAlphas();
    watchEditedEntities();
}

void PropertyEditorActionHandler::fillAssignmentGroupAlphaViewModel(const AssignmentGroupResource* group) const
{
    auto* vm = alphaViewModel();
    if (vm == nullptr || group == nullptr)
        return;
    // The view model stores a shared pointer, so the raw argument is exchanged for one through its
    // id. A group that is no longer in the context leaves the popup unchanged.
    auto shared = entityContext_->getSharedPointerById<AssignmentGroupResource>(group->getId());
    if (!shared)
        return;
    vm->setAgrpResource(shared);
    vm->setResource(KeyAssignmentResource::build());
    for (const Field& field : fields()) {
        // Input and trunked fields are blanked here, whereas the fill for a resource leaves the
        // trunked ones alone when they take no part.
        const bool name = field.group == Group::Names;
        (vm->*field.set)(name ? sourceText(*group, field) : QString());
        (vm->*field.setChanged)(name ? sourceChanged(*group, field) : false);
    }
    rememberFilledAlphas();
    watchEditedEntities();
}

namespace {

QString caseOf(const QString& text, bool unicode, const ApplicationSettings* settings)
{
    if (settings == nullptr)
        return text;
    // ASCII and Unicode names have separate upper-case settings. Without settings the text stays
    // as typed.
    const bool upper = unicode ? settings->forceUpperCaseAlphasUnicode() : settings->forceUpperCaseAlphasAscii();
    return upper ? text.toUpper() : text;
}

// One edited name of the popup: the typed text in the scratch view model's
// field; false when there is no popup. `old` is the field's text before.
template <typename Action>
bool editField(AlphaChangeViewModel* vm, velmoclient::EntityContext& context, Group group, const Action& action,
               const char* actionName, QString& text, QString& old)
{
    if (vm == nullptr)
        return false;
    text = caseOf(action.alpha, action.unicode, context.getByAlias<ApplicationSettings>(QStringLiteral("applicationSettings")));
    // The field's character set and length, whatever the popup let through;
    // after upper-casing, which may lengthen the text.
    const int format = action.length == 4 ? alpharules::Ascii4
        : action.length == 6              ? alpharules::Ascii6
        : action.unicode                  ? alpharules::Unicode8
                                          : alpharules::Ascii8;
    text = alpharules::entered(text, format);
    if (const Field* field = fieldFor(group, action.length, action.unicode)) {
        // The old text must be read before the setter runs, because the waterfall uses it to find
        // the names that still matched.
        old = (vm->*field->get)();
        (vm->*field->set)(text);
    } else {
        qDebug() << "Invalid Alpha Length parameter for" << actionName;
    }
    return true;
}

} // namespace

void PropertyEditorActionHandler::process(const ChangeAlphaAction& action) const
{
    QString text, old;
    if (!editField(alphaViewModel(), *entityContext_, Group::Names, action, "ChangeAlphaAction", text, old))
        return;
    // The same old text drives all three waterfalls. An input or trunked name follows only if it
    // equalled the plain name before this edit, so names that were set apart stay apart.
    handleWaterfall(text, old, action.length);
    if (inputNamesEnabled())
        handleInputWaterfall(text, old, action.length, action.unicode);
    if (trunkedNamesTakePart())
        handleTrunkWaterfall(text, old, action.length, action.unicode);
}

void PropertyEditorActionHandler::process(const ChangeInputAlphaAction& action) const
{
    // Here old is the input field's own former text, so the edit spreads within the input names
    // and does not touch the plain ones.
    QString text, old;
    if (!editField(alphaViewModel(), *entityContext_, Group::Input, action, "ChangeInputAlphaAction", text, old))
        return;
    if (inputNamesEnabled())
        handleInputWaterfall(text, old, action.length, action.unicode);
}

void PropertyEditorActionHandler::process(const ChangeTrunkAlphaAction& action) const
{
    QString text, old;
    if (!editField(alphaViewModel(), *entityContext_, Group::Trunked, action, "ChangeTrunkAlphaAction", text, old))
        return;
    auto* intercom = entityContext_->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    if (intercom != nullptr && intercom->isTrunkingActive())
        handleTrunkWaterfall(text, old, action.length, action.unicode);
}

// Carries an edit to longer plain names that were the same as the edited one. If the 4-character
// name goes from "CAM1" to "CAM2", a 6-character "CAM1" becomes "CAM2" too, but an 8-character
// "CAMERA 1" stays.
void PropertyEditorActionHandler::handleWaterfall(const QString& newAlpha, const QString& oldAlpha, int length) const
{
    auto* vm = alphaViewModel();
    if (vm == nullptr)
        return;
    // Compared before any is set: each field follows the edited field's old text.
    const bool six = vm->alpha_6() == oldAlpha && length < 6;
    const bool eight = vm->alpha_8() == oldAlpha && length < 8;
    // Length 8 is included so that an edit of the ASCII 8-character name reaches the Unicode one.
    // The way back is closed, since the test for alpha_8 needs a length below 8.
    const bool eightU = vm->alpha_8U() == oldAlpha && length <= 8;
    if (six)
        vm->setAlpha_6(newAlpha);
    if (eight)
        vm->setAlpha_8(newAlpha);
    if (eightU)
        vm->setAlpha_8U(newAlpha);
}

namespace {

// Input and trunked names follow an edit of the same and longer lengths; a
// Unicode edit leaves the ASCII 8-character name alone.
void groupWaterfall(Vm& vm, Group group, const QString& newAlpha, const QString& oldAlpha, int length, bool unicode)
{
    // One flag for each row of the group, in the order 4, 6, 8, Unicode 8. An ASCII edit of length
    // 6 gives false, true, true, true; a Unicode edit of length 8 gives false, false, false, true.
    // The same length is included because the edit may come from a plain name.
    const std::array<bool, 4> follows = {length == 4, length <= 6, length <= 8 && !unicode, length <= 8};
    std::array<const Field*, 4> members{};
    std::array<bool, 4> matches{};
    int n = 0;
    for (const Field& field : fields())
        if (field.group == group) {
            members[static_cast<size_t>(n)] = &field;
            // Matches are gathered for the whole group before the first setter runs, so one
            // changed name cannot affect the comparison of the next.
            matches[static_cast<size_t>(n)] = (vm.*field.get)() == oldAlpha && follows[static_cast<size_t>(n)];
            ++n;
        }
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i] && matches[i])
            (vm.*members[i]->set)(newAlpha);
}

} // namespace

void PropertyEditorActionHandler::handleInputWaterfall(const QString& newAlpha, const QString& oldAlpha, int length,
                                                       bool unicode) const
{
    if (auto* vm = alphaViewModel())
        groupWaterfall(*vm, Group::Input, newAlpha, oldAlpha, length, unicode);
}

void PropertyEditorActionHandler::handleTrunkWaterfall(const QString& newAlpha, const QString& oldAlpha, int length,
                                                       bool unicode) const
{
    if (auto* vm = alphaViewModel())
        groupWaterfall(*vm, Group::Trunked, newAlpha, oldAlpha, length, unicode);
}

void PropertyEditorActionHandler::process(const ApplyAlphaChangesAction&) const
{
    auto* vm = alphaViewModel();
    PropertyEditorViewModel* editor = viewModel();
    if (vm == nullptr || editor == nullptr || !apiClient_)
        return;
    // Without a complete snapshot each field counts as edited, and only the comparison with the
    // entity holds a request back.
    const bool haveFill = filledAlphas_.size() == static_cast<int>(fields().size());
    // Sent only when the user (or the waterfall of a user's edit) changed the
    // field and it differs from the resource as the bridge has it now.
    const auto edited = [&](int i) {
        const Field& field = fields()[static_cast<size_t>(i)];
        // Example: "ABCD" was filled and is still shown, but the entity now has "WXYZ". The texts
        // differ, yet the field was not edited, so no request overwrites the newer name.
        return !haveFill || (vm->*field.get)() != filledAlphas_[i];
    };
    const auto target = editor->targetObjectType();
    if (target == PropertyEditorViewModelTargetObjectType::RESOURCE) {
        const auto r = vm->resource();
        // Resources count from 1 and requests from 0, so resource 1 is sent as index 0. The input
        // lookup below compares resources with each other and keeps the number as it is.
        const int index = r->keyAssignmentIndex() - 1;
        const int matrix = r->matrixResource()->matrixIndex();
        const InputAlphaResource* input = nullptr;
        if (inputNamesEnabled() && isLocalPort(*r)) {
            const int number = r->keyAssignmentIndex();
            input = entityContext_->find<InputAlphaResource>(
                [number](InputAlphaResource* a) { return a->keyAssignmentIndex() == number; });
        }
        const bool trunked = trunkedNamesTakePart();
        for (int i = 0; i < static_cast<int>(fields().size()); ++i) {
            const Field& field = fields()[static_cast<size_t>(i)];
            const QString text = (vm->*field.get)();
            switch (field.group) {
            case Group::Names:
                if (text != sourceText(*r, field) && edited(i))
                    apiClient_->RequestAlphaChange(text, field.length, field.unicode, index, r->role(), matrix);
                break;
            case Group::Input:
                // The request carries no role or matrix; input is only set for a point-to-point
                // resource on matrix 0.
                if (input != nullptr && text != sourceText(*input, field) && edited(i))
                    apiClient_->RequestInputAlphaChange(text, field.length, field.unicode, index);
                break;
            case Group::Trunked:
                if (trunked && text != sourceText(*r, field) && edited(i))
                    apiClient_->RequestTrunkAlphaChange(text, field.length, field.unicode, index, r->role(), matrix);
                break;
            }
        }
    } else if (target == PropertyEditorViewModelTargetObjectType::AGRP) {
        const auto a = vm->agrpResource();
        for (int i = 0; i < static_cast<int>(fields().size()); ++i) {
            const Field& field = fields()[static_cast<size_t>(i)];
            const QString text = (vm->*field.get)();
            // For a group only the four plain names are compared and sent.
            if (field.group == Group::Names && text != sourceText(*a, field) && edited(i))
                apiClient_->RequestAlphaChange(text, field.length, field.unicode, a->keyAssignmentIndex() - 1,
                                               a->role(), a->matrixResource()->matrixIndex());
        }
    }
}

void PropertyEditorActionHandler::process(const RevertAlphaChangesAction&) const
{
    auto* vm = alphaViewModel();
    PropertyEditorViewModel* editor = viewModel();
    if (vm == nullptr || editor == nullptr)
        return;
    const auto target = editor->targetObjectType();
    Sources sources;
    if (target == PropertyEditorViewModelTargetObjectType::RESOURCE) {
        const auto r = vm->resource();
        sources.names = r.data();
        sources.trunked = r.data();
        if (inputNamesEnabled()) {
            const int number = r->keyAssignmentIndex();
            sources.input = entityContext_->find<InputAlphaResource>(
                [number](InputAlphaResource* a) { return a->keyAssignmentIndex() == number; });
        }
    } else if (target == PropertyEditorViewModelTargetObjectType::AGRP) {
        sources.names = vm->agrpResource().data();
    } else {
        return;
    }
    for (const Field& field : fields())
        if (const QObject* source = sources.of(field.group))
            (vm->*field.set)(sourceText(*source, field));  // the setter ignores an equal text
    // After a revert the restored names become the new snapshot, so they no longer count as edits.
    // If no fill has completed, the snapshot is left alone.
    if (filledAlphas_.size() == static_cast<int>(fields().size()))
        rememberFilledAlphas();
}

} // namespace zorvan_desktopclient
