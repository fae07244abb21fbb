#pragma once

#include "Change.h"
#include "core/IUsesFunctionIndex.h"
#include "messages/ResizeRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Kelto::Model {
class PortModel;
class PageModel;
} // namespace Kelto::Model

namespace OrvelComm {

// The edited options and gains of one port and the edited keys of its setup
// pages. The matrix's dimensions (panels, setup pages, keys and levels per
// port) come in as resize parameters before building: the key messages are
// laid out by them.
class PortChange : public Change, public IUsesFunctionIndex, public INeedsResizeParameters {
public:
    PortChange(uint16_t portIndex, std::unique_ptr<Kelto::Model::PortModel>&& port,
               std::vector<std::unique_ptr<Kelto::Model::PageModel>>&& pages);
    ~PortChange() override;

    const Kelto::Model::PortModel* GetPortModel() const { return _port.get(); }
    const std::vector<std::unique_ptr<Kelto::Model::PageModel>>& GetPageModels() const { return _pages; }

    void SetResizeParameters(const Kelto::Message::ResizeParameters& parameters) override;
    // The port's key locks and restrictions as last read from the matrix:
    // the lock and restriction messages rewrite every key of the port, and
    // keys whose flag was not edited keep these values instead of being
    // cleared.
    void SetCurrentPages(const std::map<uint8_t, Kelto::Model::PageModel>& pages);

    void BuildMessages() override;

protected:
    void BuildKeyLabelChanges();
    void BuildSetupPageChanges();
    void BuildLatchDisableChanges();
    void BuildKeyRestrictChanges();
    void BuildDefaultViewChanges();
    void BuildSetupPageRestrictChanges();
    void BuildToneEnabledChanges();
    void BuildKeypanelPrivacyChanges();
    void BuildPortIsBRASKChanges();
    void BuildBRASKRestrictChanges();
    void BuildDoNotInterrruptChanges();
    void BuildPriorityCallMinimumVolumeEnableChanges();
    void BuildPriorityCallMinimumVolumeChanges();
    void BuildKeypanelMirroringChanges();
    void BuildRemoteAssignmentGainsChanges();
    void BuildTestToneChanges();
    void BuildInputOutputGains();

private:
    uint16_t Port() const { return GetFunctionIndex(); }
    template <class Set, class Read, class Property, class Store>
    void BuildOption(const Property& option, Store store);
    template <class Set, class Read, class Flag>
    void BuildKeyFlags(Flag talk, Flag listen);

    std::unique_ptr<Kelto::Model::PortModel> _port;
    std::vector<std::unique_ptr<Kelto::Model::PageModel>> _pages;
    std::map<uint8_t, Kelto::Model::PageModel> _currentPages;
    Kelto::Message::ResizeParameters _dimensions;
};

// The key assignments and key labels of one setup page of one port; built
// only inside a PortChange.
class PageChange : public Change, public IUsesFunctionIndex, public INeedsResizeParameters {
public:
    PageChange(uint16_t portIndex, Kelto::Model::PageModel* page);

    void SetResizeParameters(const Kelto::Message::ResizeParameters& parameters) override;
    void BuildMessages() override;

protected:
    void BuildKeyAssignmentChanges();
    void BuildLabelChanges();

private:
    Kelto::Model::PageModel* _page;
    Kelto::Message::ResizeParameters _dimensions;
};

} // namespace OrvelComm
