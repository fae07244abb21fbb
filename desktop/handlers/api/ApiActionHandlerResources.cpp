#include "handlers/api/ApiActionHandler.h"

#include "AllEntities.h"
#include "handlers/api/ApiAlphas.h"
#include "handlers/api/ResourceLookup.h"

#include "messages/ResourceMessages.h"
#include "messages/data/Resource.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

// Matrices and resources: the lists built once per connection and the names
// of resources that have no entity.

namespace zorvan_desktopclient {

ResourceType::Type ResourceType::fromValue(int value)
{
    if (value < 0 || value > 14)
        throw std::runtime_error("invalid value for int to ResourceType::Type conversion");
    return static_cast<ResourceType::Type>(value);
}

namespace {

const char* const AssignmentGroupTextColor = "#bec8d3";
const char* const AssignmentGroupBackgroundColor = "#131518";

constexpr int AssignmentGroupType = 13;
constexpr int MaxMatrixIndex = 255;

// The kinds a key can be assigned to: point to point, party line, IFB, IFB
// special list, special list, relay, ISO, user resource and special function.
bool isAssignable(int type)
{
    constexpr unsigned kinds = 1u << 0 | 1u << 1 | 1u << 2 | 1u << 3 | 1u << 4 | 1u << 5 | 1u << 6 | 1u << 9 | 1u << 14;
    return type >= 0 && type < 32 && ((kinds >> type) & 1u) != 0;
}

// How long a change waits for the frame that shows it before going on
// without it (a window that draws nothing now, being covered or minimised).
constexpr int FramePatience = 250;

struct FrameWait {
    std::atomic<bool> synced{false};
    std::atomic<bool> done{false};
    QMetaObject::Connection onSync;
    QMetaObject::Connection onSwap;
    std::function<void()> then;
};

void finish(const std::shared_ptr<FrameWait>& wait)
{
    if (wait->done.exchange(true))
        return;
    QObject::disconnect(wait->onSync);
    QObject::disconnect(wait->onSwap);
    std::exchange(wait->then, nullptr)();
}

// Calls `then` on this thread once the window the user works in has shown a
// frame made from the state as it is now: the next frame synchronised, once
// swapped (the frame signals come from the render thread). At once when no
// such window is shown; after FramePatience when no frame comes.
void afterNextFrame(std::function<void()> then)
{
    auto* window = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow());
    if (window == nullptr || !window->isExposed()) {
        then();
        return;
    }
    auto wait = std::make_shared<FrameWait>();
    wait->then = std::move(then);
    wait->onSync = QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window, [wait] { wait->synced = true; }, Qt::DirectConnection);
    wait->onSwap = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [wait, window] {
            if (wait->synced && !wait->done)
                QMetaObject::invokeMethod(window, [wait] { finish(wait); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    // Not timed by the window: a dialog's own window may have the keyboard,
    // and it goes (hidden, deleted with its dialog) before it draws again.
    QTimer::singleShot(FramePatience, QCoreApplication::instance(), [wait] { finish(wait); });
    window->update();
}

template <typename E>
void setAlphas(E* entity, const BrimbleMessages::Data::Alphas& alphas)
{
    entity->setAlpha_4(receivedAlpha(alphas, 0));
    entity->setAlpha_6(receivedAlpha(alphas, 1));
    entity->setAlpha_8(receivedAlpha(alphas, 2));
    entity->setAlpha_8U(receivedAlpha(alphas, 3));
}

} // namespace

void ApiActionHandler::process(const BrimbleApiClient::MatrixListResponseAction& action) const
{
    if (!action.message || !passes(Guard::Connected, "Received Matrix List Response while not connected to an intercom"))
        return;
    qDebug() << "Received Matrix List Response Action";
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    // Matrices are numbered by one byte: an answer names at most 256, each
    // once. What lies outside is dropped with one line.
    QList<QSharedPointer<MatrixResource>> matrices;
    QSet<int> seen;
    int dropped = 0;
    for (const auto& matrix : action.message->GetMatrixes()) {
        const int index = matrix.GetMatrixIndex();
        if (index < 0 || index > MaxMatrixIndex || seen.contains(index)) {
            ++dropped;
            continue;
        }
        seen.insert(index);
        auto entity = entityContext_->build<MatrixResource>();
        entity->setMatrixIndex(index);
        setAlphas(entity.data(), matrix.GetAlphas());
        matrices.append(entity);
    }
    if (dropped > 0)
        qWarning() << "Matrix list: dropped" << dropped << "entries outside matrices 0 to" << MaxMatrixIndex
                   << "or naming a matrix twice";
    appState->matrixResources()->append(matrices);
    // An open file's resource list was asked with its matrix list.
    const auto* fileMode = entityContext_->getByAlias<FileModeModel>("fileModeModel");
    if (apiClient_ && !fileMode->isInFileMode())
        apiClient_->RequestKeyAssignmentResourceList();
}

void ApiActionHandler::process(const BrimbleApiClient::KeyAssignmentResourceListResponseAction& action) const
{
    if (!action.message
        || !passes(Guard::Connected, "Received Key Assignment Resource List while not connected to an intercom"))
        return;
    auto* fileMode = entityContext_->getByAlias<FileModeModel>("fileModeModel");
    auto* vs = entityContext_->getByAlias<VisualStateModel>("vsModel");
    vs->setIsIntercomConnectingWindowVisible(false);
    // A connect's notice is asked for at once: asked after the lists'
    // rebuild, the port the user opened next was drawn later.
    if (!fileMode->isInFileMode())
        vs->setIsIntercomConnectSuccessWindowVisible(true);
    // A file open's notice is asked for once the rows are in their lists,
    // queued after their rebuild: it comes up after the first frame drawn
    // from then on, and asked sooner that frame could be one drawn without
    // the rows, its window then coming up in the middle of theirs.
    const auto showResult = [fileMode, vs] {
        QMetaObject::invokeMethod(vs, [fileMode = QPointer<FileModeModel>(fileMode), vs] {
            if (fileMode && fileMode->isInFileMode() && fileMode->openNoticeDue()) {
                fileMode->setOpenNoticeDue(false);
                vs->setIsFileModeResultDialogVisible(true);
            }
        }, Qt::QueuedConnection);
    };
    qDebug() << "Received Key Assignment Resource List Response Action";
    // Editors that show no port and wait for none start with the first port;
    // one the user has chosen meanwhile keeps it.
    const auto askForInitialPort = [this] {
        const auto initial = GetInitialPortResource();
        for (auto* editor : entityContext_->findAll<PortEditorViewModel>([](PortEditorViewModel*) { return true; })) {
            if (editor->activePort()->portIndex() > 0 || editor->requestedPortIndex() > 0)
                continue;
            if (!initial) {
                qDebug() << "Port Not found";
                continue;
            }
            qDebug() << "Requesting Port # " << initial->keyAssignmentIndex() << " for Port Editor" << editor->widgetId();
            editor->setRequestedPortIndex(initial->keyAssignmentIndex());
            if (apiClient_)
                apiClient_->GetPortByIndex(initial->keyAssignmentIndex() - 1, editor->widgetId());
        }
    };
    if (entityContext_->find<KeyAssignmentResource>([](KeyAssignmentResource*) { return true; }) != nullptr) {
        qDebug() << "Ignoring duplicate Key Assignment Resource List response";
        showResult();
        // A live matrix may have named its ports in updates before this
        // answer: the start editor still asks for its first port.
        askForInitialPort();
        return;
    }
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");

    // Matrices are few; look them up once instead of per resource.
    const auto matrices = entityContext_->findAll<MatrixResource>([](MatrixResource*) { return true; });
    auto matrixFor = [&](int matrixIndex) -> QSharedPointer<MatrixResource> {
        for (auto* matrix : matrices) {
            if (matrix->matrixIndex() == matrixIndex)
                return entityContext_->getSharedPointerById<MatrixResource>(matrix->id());
        }
        return {};
    };

    // Items by resource number, first built first, for linking input names.
    QHash<int, IntercomManagerItemViewModel*> itemsByNumber;
    for (auto* item : entityContext_->findAll<IntercomManagerItemViewModel>([](IntercomManagerItemViewModel*) { return true; }))
        itemsByNumber.insert(item->keyAssignmentResource()->keyAssignmentIndex(), item);

    // The answer's list is walked in place once per kind (the message's
    // selecting getters copy every resource of a list of thousands). What the
    // intercom cannot hold is left out: an index past the local matrix's
    // count of its type (or past what any matrix numbers), a matrix no byte
    // numbers, an address named twice.
    const auto& resources = action.message->GetResources();
    std::vector<bool> kept(resources.size(), false);
    {
        QSet<ResourceAddress> seen;
        seen.reserve(static_cast<qsizetype>(resources.size()));
        int dropped = 0;
        for (size_t i = 0; i < resources.size(); ++i) {
            const auto& resource = resources[i];
            const int type = static_cast<int>(resource.GetResourceType());
            const int index = resource.GetResourceIndex();
            const int matrixIndex = resource.GetMatrixIndex();
            const int bound = matrixIndex == 0 ? boundOf(type) : MaxApiIndex + 1;
            const ResourceAddress address{matrixIndex, type, index};
            if (index < 0 || index >= bound || matrixIndex < 0 || matrixIndex > MaxMatrixIndex || seen.contains(address)) {
                ++dropped;
                continue;
            }
            seen.insert(address);
            kept[i] = true;
        }
        if (dropped > 0)
            qWarning() << "Key assignment resource list: dropped" << dropped << "of" << resources.size()
                       << "resources the intercom cannot hold";
    }
    // The new rows go into the lists in one edit per list.
    QList<QSharedPointer<IntercomManagerItemViewModel>> items;
    QList<QSharedPointer<NameModel>> names;
    QList<QSharedPointer<InputAlphaResource>> inputs;
    items.reserve(static_cast<qsizetype>(resources.size()));
    names.reserve(static_cast<qsizetype>(resources.size()));
    for (size_t i = 0; i < resources.size(); ++i) {
        const auto& resource = resources[i];
        const int type = static_cast<int>(resource.GetResourceType());
        if (!kept[i] || !isAssignable(type))
            continue;
        auto entity = entityContext_->build<KeyAssignmentResource>();
        entity->setKeyAssignmentIndex(apiNumber(resource.GetResourceIndex()));
        entity->setRole(ResourceType::fromValue(type));
        setAlphas(entity.data(), resource.GetAlphas());
        const auto& trunked = resource.GetTrunkedAlphas();
        entity->setTrunkedAlpha_4(receivedAlpha(trunked, 0));
        entity->setTrunkedAlpha_6(receivedAlpha(trunked, 1));
        entity->setTrunkedAlpha_8(receivedAlpha(trunked, 2));
        entity->setTrunkedAlpha_8U(receivedAlpha(trunked, 3));
        entity->setDescription(receivedDescription(resource.GetDescription().GetValue()));
        if (resource.GetDescriptionEx().IsSet())
            entity->setDescriptionEx(receivedDescription(resource.GetDescriptionEx().GetValue()));
        if (auto matrix = matrixFor(resource.GetMatrixIndex()))
            entity->setMatrixResource(matrix);
        entity->setIsScrollLocalSet(resource.GetScrollLocal()->GetIsSet());
        entity->setIsScrollLocalEnabled(resource.GetScrollLocal()->GetIsEnabled());
        entity->setIsScrollTrunkSet(resource.GetScrollTrunk()->GetIsSet());
        entity->setIsScrollTrunkEnabled(resource.GetScrollTrunk()->GetIsEnabled());
        entity->setIsScrollKeltoEditSet(resource.GetScrollKeltoEdit()->GetIsSet());
        entity->setIsScrollKeltoEditEnabled(resource.GetScrollKeltoEdit()->GetIsEnabled());
        entity->setIsScrollTavMirelSet(resource.GetScrollTavMirel()->GetIsSet());
        entity->setIsScrollTavMirelEnabled(resource.GetScrollTavMirel()->GetIsEnabled());
        entity->setIsLatchSet(resource.GetLatch()->GetIsSet());
        entity->setIsLatchEnabled(resource.GetLatch()->GetIsEnabled());
        entity->setTextColor(QString::fromStdString(resource.GetTextColor().GetValue()));
        entity->setBackgroundColor(QString::fromStdString(resource.GetBackgroundColor().GetValue()));

        auto item = entityContext_->build<IntercomManagerItemViewModel>();
        item->setKeyAssignmentResource(entity);
        items.append(item);
        if (!itemsByNumber.contains(entity->keyAssignmentIndex()))
            itemsByNumber.insert(entity->keyAssignmentIndex(), item.data());
        if (entity->matrixResource()->matrixIndex() == 0) {
            auto name = entityContext_->build<NameModel>();
            name->setIntercomManagerItemViewModel(item);
            names.append(name);
        }
    }
    appState->intercomManagerItemViewModels()->append(items);

    for (size_t i = 0; i < resources.size(); ++i) {
        const auto& resource = resources[i];
        if (!kept[i] || static_cast<int>(resource.GetResourceType()) != InputAlphaType)
            continue;
        auto input = entityContext_->build<InputAlphaResource>();
        input->setKeyAssignmentIndex(apiNumber(resource.GetResourceIndex()));
        setAlphas(input.data(), resource.GetAlphas());
        inputs.append(input);
        if (auto* item = itemsByNumber.value(input->keyAssignmentIndex(), nullptr))
            item->setInputAlphaResource(input);
    }
    appState->inputAlphaResources()->append(inputs);
    appState->inputAlphaResources()->updateSync();
    emit appState->intercomManagerItemViewModels()->resort();

    for (size_t i = 0; i < resources.size(); ++i) {
        const auto& resource = resources[i];
        if (!kept[i] || static_cast<int>(resource.GetResourceType()) != AssignmentGroupType)
            continue;
        auto group = entityContext_->build<AssignmentGroupResource>();
        group->setKeyAssignmentIndex(apiNumber(resource.GetResourceIndex()));
        group->setRole(13);
        group->setTextColor(QString::fromLatin1(AssignmentGroupTextColor));
        group->setBackgroundColor(QString::fromLatin1(AssignmentGroupBackgroundColor));
        setAlphas(group.data(), resource.GetAlphas());
        group->setDescription(receivedDescription(resource.GetDescription().GetValue()));
        group->setIsScrollLocalSet(resource.GetScrollLocal()->GetIsSet());
        group->setIsScrollLocalEnabled(resource.GetScrollLocal()->GetIsEnabled());
        if (auto matrix = matrixFor(0))
            group->setMatrixResource(matrix);
        appState->agrpResources()->append(group);
        if (group->matrixResource()->matrixIndex() == 0) {
            auto name = entityContext_->build<NameModel>();
            BuildNameModel(name, resource);
            names.append(name);
        }
    }
    appState->nameModels()->append(names);
    showResult();

    // The rows are drawn first: the editor's port, its pages and its keys
    // are built on this thread as their answers come, which would hold up
    // the frame that shows the rows.
    afterNextFrame(askForInitialPort);
}

void ApiActionHandler::BuildNameModel(QSharedPointer<NameModel> nameModel,
                                      const BrimbleMessages::Data::Resource& resource) const
{
    if (!nameModel)
        return;
    auto entity = entityContext_->build<KeyAssignmentResource>();
    entity->setKeyAssignmentIndex(apiNumber(resource.GetResourceIndex()));
    entity->setRole(13);
    entity->setTextColor(QString::fromLatin1(AssignmentGroupTextColor));
    entity->setBackgroundColor(QString::fromLatin1(AssignmentGroupBackgroundColor));
    setAlphas(entity.data(), resource.GetAlphas());
    entity->setDescription(receivedDescription(resource.GetDescription().GetValue()));
    entity->setIsScrollLocalSet(resource.GetScrollLocal()->GetIsSet());
    entity->setIsScrollLocalEnabled(resource.GetScrollLocal()->GetIsEnabled());
    auto item = entityContext_->build<IntercomManagerItemViewModel>();
    item->setKeyAssignmentResource(entity);
    nameModel->setIntercomManagerItemViewModel(entityContext_->getSharedPointerById<IntercomManagerItemViewModel>(item->id()));
}

QSharedPointer<KeyAssignmentResource> ApiActionHandler::GetInitialPortResource() const
{
    const auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    const auto* settings = entityContext_->getByAlias<ApplicationSettings>("applicationSettings");
    KeyAssignmentResource* candidate = nullptr;
    if (settings->isSortedByAlpha()) {
        auto ports = entityContext_->findAll<KeyAssignmentResource>([](KeyAssignmentResource* r) {
            return r->role() == 0 && r->matrixResource()->matrixIndex() == 0;
        });
        QString (KeyAssignmentResource::*name)() const = nullptr;
        switch (app->applicationAlphaLength()) {
        case AlphaFormat::ALPHA_4:
            name = &KeyAssignmentResource::alpha_4;
            break;
        case AlphaFormat::ALPHA_6:
            name = &KeyAssignmentResource::alpha_6;
            break;
        case AlphaFormat::ALPHA_8:
            name = &KeyAssignmentResource::alpha_8;
            break;
        case AlphaFormat::ALPHA_8U:
            name = &KeyAssignmentResource::alpha_8U;
            break;
        }
        if (name != nullptr) {
            std::stable_sort(ports.begin(), ports.end(), [name](KeyAssignmentResource* a, KeyAssignmentResource* b) {
                return QString::compare((a->*name)(), (b->*name)(), Qt::CaseSensitive) < 0;
            });
        }
        if (!ports.isEmpty())
            candidate = ports.first();
    } else {
        candidate = entityContext_->find<KeyAssignmentResource>(
            [](KeyAssignmentResource* r) { return r->role() == 0 && r->keyAssignmentIndex() == 1; });
    }
    if (candidate == nullptr)
        return {};
    return entityContext_->getSharedPointerById<KeyAssignmentResource>(candidate->id());
}

int ApiActionHandler::GetRemoteResourceIndexLength(ResourceType::Type type) const
{
    const int value = static_cast<int>(type);
    if (value == 6)
        return 0;
    if (value == 0 || value == 8 || value < 0 || value > 14)
        return 3;
    return 2;
}

std::string ApiActionHandler::BuildRemoteResourceString(ResourceType::Type type, int number) const
{
    static const char* const suffixes[] = {"N",  "PL", "IF", "SL", "RY",   "IS", "",   "MTX",
                                           "G",  "UR", "IN", "LN", "AD", "AGRP", "IFS"};
    const int value = static_cast<int>(type);
    std::string digits = std::to_string(number);
    const int width = GetRemoteResourceIndexLength(type);
    // Pads the magnitude, so a negative number keeps its sign in front.
    const bool negative = !digits.empty() && digits[0] == '-';
    std::string magnitude = negative ? digits.substr(1) : digits;
    if (static_cast<int>(magnitude.size()) < width)
        magnitude.insert(0, static_cast<size_t>(width) - magnitude.size(), '0');
    std::string text = (negative ? "-" : "") + magnitude;
    if (value >= 0 && value <= 14)
        text += suffixes[value];
    return text;
}

QSharedPointer<KeyAssignmentResource> ApiActionHandler::BuildSynthesizedAlpha(ResourceType::Type type, int number) const
{
    auto entity = entityContext_->build<KeyAssignmentResource>();
    const QString name = QString::fromStdString(BuildRemoteResourceString(type, number));
    entity->setAlpha_4(name);
    entity->setAlpha_6(name);
    entity->setAlpha_8(name);
    entity->setAlpha_8U(name);
    entity->setTrunkedAlpha_4(name);
    entity->setTrunkedAlpha_6(name);
    entity->setTrunkedAlpha_8(name);
    entity->setTrunkedAlpha_8U(name);
    entity->setIsAssignable(false);
    return entity;
}

} // namespace zorvan_desktopclient
