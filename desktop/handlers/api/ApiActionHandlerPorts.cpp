#include "handlers/api/ApiActionHandler.h"

#include "AllEntities.h"

#include "messages/PortMessages.h"
#include "messages/data/Port.h"

#include <velmoclient/EntityContext.h>

#include <QDateTime>
#include <QDebug>

#include <algorithm>

// Port responses: the entity graph of one port, built once per port number,
// completed by later answers that list more of it, and handed to the editor
// that asked for it.

namespace zorvan_desktopclient {

namespace {

// Upper bounds for counts read from a port response when the intercom's own
// configuration does not give one.
constexpr int MaxPagesPerPort = 256;
constexpr int MaxKeysPerPage = 1024;
// Gains kept for a port while the intercom's own counts are not known yet.
constexpr int MaxGainsPerPort = 4096;
// A port request without an answer after this long is taken as lost (the
// bridge waits up to 30 s for a port's data).
constexpr quint64 PortRequestOutstandingMs = 40000;

bool isRealPanel(const PanelDevice& device)
{
    const int type = static_cast<int>(device.panelType());
    return type != 0 && type != 1;
}

// Keypanel types without setup pages; the configured type decides when set.
bool hasSetupPages(int detected, int configured)
{
    const int type = configured != 0 ? configured : detected;
    return !(type == 3 || (type >= 256 && type <= 259));
}

bool isDeviceViewModeSupported(int type)
{
    return (type >= 193 && type <= 216) || (type >= 225 && type <= 228) || (type >= 268 && type <= 275)
        || (type >= 277 && type <= 300);
}

bool hasSparseSetupPageConfiguration(const Port& port)
{
    bool gap = false;
    for (const auto& keyPanel : port.keyPanels()->list()) {
        if (!keyPanel)
            continue;
        const int page = keyPanel->setupPage()->setupPageIndex();
        if (page == -1)
            gap = true;
        else if (gap)
            return true;
    }
    return false;
}

QSharedPointer<PanelDevice> buildDevice(velmoclient::EntityContext* context, int type, const std::string& text, int usage,
                                        bool software, bool hidden, bool right)
{
    auto device = context->build<PanelDevice>();
    device->setPanelType(type);
    device->setTypeAsString(QString::fromStdString(text));
    device->setUsage(usage);
    device->setIsSoftware(software);
    device->setIsHiddenPanel(hidden);
    device->setIsRightAlignment(right);
    return device;
}

} // namespace

void ApiActionHandler::process(const BrimbleApiClient::PortResponseAction& action) const
{
    if (!action.message || !passes(Guard::Connected, "Received Port Response while not connected to an intercom"))
        return;
    if (entityContext_->getByAlias<IntercomDevice>("activeIntercom")->intercomStatus() != IntercomStatusState::CONNECTED)
        return;
    auto& response = *action.message;
    const int number = apiNumber(response.GetPort().GetPortIndex());
    qDebug() << "Received Port Response Action ( Port =" << number << ")";
    if (number < 1) {
        qWarning() << "Port response for port index" << response.GetPort().GetPortIndex() << "; dropped";
        return;
    }
    // Keypanels the port had before this answer; -1 when it had no entity.
    const auto* known = entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; });
    const qsizetype knownKeyPanels = known != nullptr ? known->keyPanels()->list().size() : -1;
    const auto tookIn = [knownKeyPanels](const Port& port) {
        return knownKeyPanels >= 0 && port.keyPanels()->list().size() > knownKeyPanels;
    };
    const int responseId = response.GetResponseId();
    if (responseId == 1) {
        auto* editor = entityContext_->find<PropertyEditorViewModel>(
            [responseId](PropertyEditorViewModel* e) { return e->widgetId() == responseId; });
        if (editor == nullptr || editor->resource()->keyAssignmentIndex() != number)
            return;
        auto port = CreatePortForResponse(&response);
        if (!port)
            return;
        port->setPortRequestSentAt(0);
        port->setPartialRequest(true);
        editor->setPort(port);
        if (tookIn(*port))
            showPortInWaitingEditors(port, nullptr);
        return;
    }
    auto* editor = entityContext_->find<PortEditorViewModel>(
        [responseId](PortEditorViewModel* e) { return e->widgetId() == responseId; });
    // The editor asked for another port since (the user chose one while this
    // answer was on its way): the port is kept, the editor waits for its own.
    if (editor != nullptr && editor->requestedPortIndex() > 0 && editor->requestedPortIndex() != number) {
        qDebug() << "Port" << number << "answered for keypanel editor #" << responseId << "which now waits for port"
                 << editor->requestedPortIndex();
        editor = nullptr;
    }
    auto port = CreatePortForResponse(&response);
    if (!port)
        return;
    port->setPortRequestSentAt(0);
    port->setPartialRequest(false);
    if (editor != nullptr && !showPortInEditor(port, *editor))
        qInfo() << "Port" << number << "has no keypanel yet: the editor waits for them";
    if (tookIn(*port))
        showPortInWaitingEditors(port, editor);
}

bool ApiActionHandler::showPortInEditor(const QSharedPointer<Port>& port, PortEditorViewModel& editor) const
{
    if (port->keyPanels()->list().isEmpty() || !port->keyPanels()->list().first())
        return false;
    const auto first = port->keyPanels()->list().first();
    const int firstPage = first->setupPage()->setupPageIndex();
    const int firstKeyPanel = first->keyPanelIndex();
    const int widgetId = editor.widgetId();
    const int apiPort = port->portIndex() - 1;
    // What the editor asked for with this port (as its keypanels were known
    // before) is on its way and not asked for again, when this answer opens
    // on the same page. A page asked for so that this answer does not open
    // on stays marked: its answer is not shown as the port's first page.
    const bool askedWithPort = editor.requestedPortIndex() == port->portIndex();
    const int pageAhead = askedWithPort ? editor.askedAheadPageIndex() : -1;
    const bool sameFirstPage = pageAhead >= 0 && pageAhead == firstPage;
    const int pagesAhead = sameFirstPage ? editor.askedAheadPageCount() : 0;
    const int keyPanelsAhead = sameFirstPage ? editor.askedAheadKeyPanelCount() : 0;
    editor.setAskedAheadPageIndex(sameFirstPage ? -1 : pageAhead);
    editor.setAskedAheadPageCount(0);
    editor.setAskedAheadKeyPanelCount(0);
    // The pages and keypanels are asked for before the editor takes the port:
    // the bridge answers while the editor's view changes over to it.
    if (apiClient_) {
        if (!sameFirstPage)
            apiClient_->GetSetupPageByIndex(apiPort, firstPage, widgetId);
        for (int i = pagesAhead; i < port->pageCount(); ++i) {
            if (i == firstPage || i == pageAhead)
                continue;
            for (const auto& page : port->setupPages()->list()) {
                if (page && page->setupPageIndex() == i) {
                    if (page->keyPanelKeys()->count() == 0)
                        apiClient_->GetSetupPageByIndex(apiPort, i, widgetId);
                    break;
                }
            }
        }
        if (keyPanelsAhead == 0)
            apiClient_->GetKeyPanelByIndex(apiPort, firstKeyPanel, widgetId);
    }
    editor.pageSearchViewModels()->clear();
    // Another port than the editor showed: its first page answer becomes the
    // editor's page, not the page of the port it showed before.
    if (editor.activePort()->portIndex() != port->portIndex()) {
        editor.setActiveSetupPageIndex(-1);
        editor.setActiveKeyPanelIndex(-1);
    }
    editor.setActivePort(port);
    editor.setHasSetupPages(hasSetupPages(static_cast<int>(first->detectedKeyPanel()->panelType()),
                                          static_cast<int>(first->configuredKeyPanel()->panelType())));
    if (!apiClient_)
        return true;
    port->keyPanels()->updateSync();
    for (int i = keyPanelsAhead; i < port->keyPanels()->count(); ++i) {
        if (i != firstKeyPanel)
            apiClient_->GetKeyPanelByIndex(apiPort, i, widgetId);
    }
    return true;
}

void ApiActionHandler::showPortInWaitingEditors(const QSharedPointer<Port>& port, const PortEditorViewModel* except) const
{
    const int number = port->portIndex();
    for (auto* editor : entityContext_->findAll<PortEditorViewModel>([number, except](PortEditorViewModel* e) {
             return e != except && e->requestedPortIndex() == number && e->activePort()->portIndex() != number;
         }))
        showPortInEditor(port, *editor);
}

bool ApiActionHandler::askForPortAgain(Port& port, int widgetId) const
{
    const quint64 now = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
    const quint64 sent = port.portRequestSentAt();
    if (sent != 0 && now >= sent && now - sent < PortRequestOutstandingMs)
        return false;
    if (!apiClient_)
        return false;
    port.setPortRequestSentAt(now);
    qDebug() << "Asking again for port" << port.portIndex() << "for keypanel editor #" << widgetId;
    apiClient_->GetPortByIndex(port.portIndex() - 1, widgetId);
    return true;
}

int ApiActionHandler::boundedPageCount(const BrimbleMessages::Data::Port& data) const
{
    // Counts from the message are bounded by what the intercom allows.
    const auto* configuration = entityContext_->getByAlias<IntercomConfigurationModel>("intercomConfigurationModel");
    const int pageLimit = configuration->setupPagesPerPort() > 0 ? configuration->setupPagesPerPort() : MaxPagesPerPort;
    // An answer that gives no page count is told apart from one of no pages.
    int pageCount = data.GetPageCount().IsSet() ? data.GetPageCount().GetValue() : -1;
    if (pageCount > pageLimit) {
        qWarning() << "Port" << apiNumber(data.GetPortIndex()) << "reports" << pageCount << "setup pages; keeping"
                   << pageLimit;
        pageCount = pageLimit;
    }
    return pageCount;
}

QSharedPointer<KeyPanel> ApiActionHandler::buildKeyPanel(Port& port, const BrimbleMessages::Data::KeyPanelInfo& info) const
{
    const int keysPerPage = std::clamp(
        entityContext_->getByAlias<IntercomDevice>("activeIntercom")->keyCountPerPage(), 0, MaxKeysPerPage);
    auto keyPanel = entityContext_->build<KeyPanel>();
    keyPanel->setKeyPanelIndex(info.GetKeyPanelIndex());
    auto configured = buildDevice(
        entityContext_, static_cast<int>(info.GetConfiguredKeypanelType().GetValue()),
        info.GetConfiguredKeypanelTypeText().GetValue(), static_cast<int>(info.GetConfiguredUsage().GetValue()),
        info.GetConfiguredSoftware().GetValue(), info.GetConfiguredHide().GetValue(),
        info.GetConfiguredRightAlignment().GetValue());
    keyPanel->setConfiguredKeyPanel(configured);
    auto detected = buildDevice(
        entityContext_, static_cast<int>(info.GetDetectedKeypanelType().GetValue()),
        info.GetDetectedKeypanelTypeText().GetValue(), static_cast<int>(info.GetReportedUsage().GetValue()),
        info.GetReportedSoftware().GetValue(), info.GetReportedHide().GetValue(),
        info.GetReportedRightAlignment().GetValue());
    keyPanel->setDetectedKeyPanel(detected);
    keyPanel->setEffectiveKeyPanel(isRealPanel(*configured) ? configured : detected);
    for (int i = 0; i < keysPerPage; ++i) {
        auto activity = entityContext_->build<KeyActivity>();
        activity->setKeyIndex(i);
        keyPanel->keyActivitys()->append(activity);
    }
    const int pageIndex = info.GetSetupPageIndex().GetValue();
    QSharedPointer<SetupPage> page;
    for (const auto& candidate : port.setupPages()->list()) {
        if (candidate && candidate->setupPageIndex() == pageIndex) {
            page = candidate;
            break;
        }
    }
    if (page) {
        page->setAssignedKeypanelIndex(info.GetKeyPanelIndex());
        keyPanel->setSetupPage(page);
    } else {
        auto placeholder = entityContext_->build<SetupPage>();
        placeholder->setSetupPageIndex(-1);
        placeholder->setAssignedKeypanelIndex(info.GetKeyPanelIndex());
        keyPanel->setSetupPage(placeholder);
    }
    port.keyPanels()->append(keyPanel);
    return keyPanel;
}

void ApiActionHandler::pairHardwareKeyPanels(Port& port, const QList<QSharedPointer<KeyPanel>>& keyPanels) const
{
    for (const auto& keyPanel : keyPanels) {
        const auto device = keyPanel->effectiveKeyPanel();
        const int usage = static_cast<int>(device->usage());
        if ((usage == 1 || usage == 3) && isRealPanel(*device)) {
            auto hardware = entityContext_->build<HardwareKeyPanel>();
            hardware->setLowerRow(keyPanel);
            hardware->setUpperRow(entityContext_->build<KeyPanel>());
            port.hardwareKeyPanels()->append(hardware);
        }
    }
    for (const auto& keyPanel : keyPanels) {
        const auto device = keyPanel->effectiveKeyPanel();
        if (static_cast<int>(device->usage()) != 2 || !isRealPanel(*device))
            continue;
        for (const auto& hardware : port.hardwareKeyPanels()->list()) {
            if (hardware->lowerRow()->keyPanelIndex() + 1 == keyPanel->keyPanelIndex()) {
                hardware->setUpperRow(keyPanel);
                break;
            }
        }
    }
}

QList<QSharedPointer<KeyPanel>> ApiActionHandler::takeInKeyPanels(Port& port, const BrimbleMessages::Data::Port& data) const
{
    // A port built from an answer without a page count gets its pages from
    // the first one that gives it.
    if (port.setupPages()->list().isEmpty() && data.GetPageCount().IsSet()) {
        const int pageCount = boundedPageCount(data);
        if (pageCount > 0) {
            port.setPageCount(pageCount);
            for (int i = 0; i < pageCount; ++i) {
                auto page = entityContext_->build<SetupPage>();
                page->setSetupPageIndex(i);
                port.setupPages()->append(page);
            }
        }
    }
    // Keypanels are found by row, so only the ones that follow the port's
    // last keypanel are taken; those it has are left as they are.
    QList<QSharedPointer<KeyPanel>> taken;
    const auto& infos = data.GetKeyPanelInfo();
    const size_t listed = std::min<size_t>(infos.size(), MaxKeyPanelsPerPort);
    if (listed < infos.size())
        qWarning() << "Port" << port.portIndex() << "lists" << infos.size() << "keypanels; taking" << listed;
    for (size_t i = 0; i < listed; ++i) {
        const auto& info = infos[i];
        const int row = static_cast<int>(port.keyPanels()->list().size());
        if (info.GetKeyPanelIndex() < row)
            continue;
        if (info.GetKeyPanelIndex() > row) {
            qDebug() << "Port" << port.portIndex() << "lists keypanel" << info.GetKeyPanelIndex() << "after" << row
                     << "keypanels; not taken";
            break;
        }
        taken.append(buildKeyPanel(port, info));
    }
    if (taken.isEmpty())
        return taken;
    qDebug() << "Port" << port.portIndex() << "takes in" << taken.size() << "keypanels";
    pairHardwareKeyPanels(port, taken);
    UpdatePortChangeIndicatorsWithMergeChanges(port);
    return taken;
}

QSharedPointer<Port> ApiActionHandler::CreatePortForResponse(BrimbleMessages::PortResponse* response) const
{
    if (response == nullptr)
        return {};
    const auto& data = response->GetPort();
    const int number = apiNumber(data.GetPortIndex());
    if (auto* existing = entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; })) {
        existing->setPendingChangesCount(response->GetPendingPortChangeCount());
        // A later answer may list what the first could not yet (a live
        // matrix reports keypanel types only once the port is subscribed).
        takeInKeyPanels(*existing, data);
        return entityContext_->getSharedPointerById<Port>(existing->id());
    }
    const int pageCount = boundedPageCount(data);

    auto port = entityContext_->build<Port>();
    port->setPortIndex(number);
    port->setPageCount(pageCount);
    port->setPendingChangesCount(response->GetPendingPortChangeCount());
    port->setDefaultViewMode_visible(data.GetDefaultViewMode().IsSet());
    port->setDefaultViewMode(static_cast<int>(data.GetDefaultViewMode().GetValue()));
    using P = Port;
    struct Option {
        BrimbleMessages::BrimbleProperty<BrimbleMessages::Data::EnabledBoolState> value;
        void (P::*visible)(bool);
        void (P::*set)(bool);
    };
    const Option options[] = {
        {data.GetKeyLabelsEnabled(), &P::setKeyLabelsEnabled_visible, &P::setKeyLabelsEnabled},
        {data.GetSetupPageRestrict(), &P::setSetupPageRestrictEnabled_visible, &P::setSetupPageRestrictEnabled},
        {data.GetDoNotInterrupt(), &P::setDoNotInterruptEnabled_visible, &P::setDoNotInterruptEnabled},
        {data.GetKeyPanelPrivacy(), &P::setKeyPanelPrivacyEnabled_visible, &P::setKeyPanelPrivacyEnabled},
        {data.GetKeyPanelMirroring(), &P::setKeyPanelMirroringEnabled_visible, &P::setKeyPanelMirroringEnabled},
        {data.GetRemoteAssignmentGains(), &P::setRemoteAssignmentGainsEnabled_visible, &P::setRemoteAssignmentGainsEnabled},
        {data.GetToneEnabled(), &P::setForceTonesEnabled_visible, &P::setForceTonesEnabled},
        {data.GetPriorityCallVolume(), &P::setPriorityCallVolumeEnabled_visible, &P::setPriorityCallVolumeEnabled},
    };
    for (const auto& option : options) {
        (port.data()->*option.visible)(option.value->GetIsEnabled());
        (port.data()->*option.set)(option.value->GetIsSet());
    }
    port->setPriorityCallVolumeLevel_visible(data.GetPriorityCallVolume()->GetIsEnabled());
    port->setPriorityCallVolumeLevel(data.GetPriorityCallVolumeGain().GetValue());
    port->setPortIsBraskEnabled_visible(data.GetPortIsBrask()->GetIsEnabled());
    port->setPortIsBraskEnabled(data.GetPortIsBrask()->GetIsSet());
    port->setBraskDialOutRestrictEnabled_visible(data.GetBraskDialOutRestrict()->GetIsEnabled());
    port->setBraskDialOutRestrictEnabled(data.GetBraskDialOutRestrict()->GetIsSet());

    // One gain per port and per party line: more than the intercom has are
    // dropped, so a bad answer can't fill the client with entities.
    const auto* intercom = entityContext_->getByAlias<IntercomDevice>("activeIntercom");
    const auto addGains = [&](const std::vector<int>& gains, int limit, auto* list, const char* what) {
        const int kept = std::min(static_cast<int>(gains.size()), limit > 0 ? limit : MaxGainsPerPort);
        if (kept < static_cast<int>(gains.size()))
            qWarning() << "Port" << number << "carries" << gains.size() << what << "gains; keeping" << kept;
        for (int position = 0; position < kept; ++position) {
            auto model = entityContext_->build<GainModel>();
            model->setPortIndex(position);
            model->setGainValue(gains[position]);
            list->append(model);
        }
    };
    addGains(data.GetCrossPointGains(), intercom->portCount(), port->portVolumes(), "cross-point");
    addGains(data.GetPartyLineGains(), intercom->partyLineCount(), port->partyLineVolumes(), "party line");
    if (auto* detail = entityContext_->find<KeyAssignmentResource>(
            [number](KeyAssignmentResource* r) { return r->keyAssignmentIndex() == number; }))
        port->setPortDetail(entityContext_->getSharedPointerById<KeyAssignmentResource>(detail->id()));
    else
        qWarning() << "Port" << number << "has no resource entity";

    port->setupPages()->clear();
    port->keyPanels()->clear();
    for (int i = 0; i < pageCount; ++i) {
        auto page = entityContext_->build<SetupPage>();
        page->setSetupPageIndex(i);
        port->setupPages()->append(page);
    }
    QList<QSharedPointer<KeyPanel>> keyPanels;
    const auto& infos = data.GetKeyPanelInfo();
    const size_t listed = std::min<size_t>(infos.size(), MaxKeyPanelsPerPort);
    if (listed < infos.size())
        qWarning() << "Port" << number << "lists" << infos.size() << "keypanels; taking" << listed;
    for (size_t i = 0; i < listed; ++i)
        keyPanels.append(buildKeyPanel(*port, infos[i]));
    pairHardwareKeyPanels(*port, keyPanels);
    UpdatePortChangeIndicatorsWithMergeChanges(*port);
    return port;
}

void ApiActionHandler::UpdatePortChangeIndicatorsWithMergeChanges(Port& port) const
{
    const int number = port.portIndex();
    auto* merge = entityContext_->find<MergePortChangeModel>(
        [number](MergePortChangeModel* m) { return m->portIndex() == number; });
    if (merge == nullptr)
        return;
    using M = MergePortChangeModel;
    using P = Port;
    const std::pair<bool (M::*)() const, void (P::*)(bool)> indicators[] = {
        {&M::defaultViewMode_changed, &P::setDefaultViewMode_changed},
        {&M::setupPageRestrictEnabled_changed, &P::setSetupPageRestrictEnabled_changed},
        {&M::doNotInterruptEnabled_changed, &P::setDoNotInterruptEnabled_changed},
        {&M::keyPanelPrivacyEnabled_changed, &P::setKeyPanelPrivacyEnabled_changed},
        {&M::keyPanelMirroringEnabled_changed, &P::setKeyPanelMirroringEnabled_changed},
        {&M::keyLabelsEnabled_changed, &P::setKeyLabelsEnabled_changed},
        {&M::remoteAssignmentGainsEnabled_changed, &P::setRemoteAssignmentGainsEnabled_changed},
        {&M::forceTonesEnabled_changed, &P::setForceTonesEnabled_changed},
        {&M::priorityCallVolumeEnabled_changed, &P::setPriorityCallVolumeEnabled_changed},
        {&M::priorityCallVolumeLevel_changed, &P::setPriorityCallVolumeLevel_changed},
        {&M::portIsBraskEnabled_changed, &P::setPortIsBraskEnabled_changed},
        {&M::braskDialOutRestrictEnabled_changed, &P::setBraskDialOutRestrictEnabled_changed},
    };
    for (const auto& [get, set] : indicators) {
        if ((merge->*get)())
            (port.*set)(true);
    }
    for (const auto& change : merge->mergePortKeypanelChangeModels()->list()) {
        if (!change)
            continue;
        for (const auto& keyPanel : port.keyPanels()->list()) {
            if (keyPanel && keyPanel->keyPanelIndex() == change->keypanelIndex()) {
                keyPanel->setChangedSetupPage(true);
                break;
            }
        }
    }
}

void ApiActionHandler::UpdateDeviceViewMode(Port& port) const
{
    if (port.keyPanels()->list().isEmpty() || !port.keyPanels()->list().first()) {
        port.setIsDeviceViewSupported(false);
        return;
    }
    const int type = static_cast<int>(port.keyPanels()->list().first()->effectiveKeyPanel()->panelType());
    bool supported = isDeviceViewModeSupported(type);
    if (supported && type >= 299 && hasSparseSetupPageConfiguration(port))
        supported = false;
    port.setIsDeviceViewSupported(supported);
}

} // namespace zorvan_desktopclient
