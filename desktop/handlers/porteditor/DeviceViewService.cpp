#include "handlers/porteditor/DeviceViewService.h"

#include "AllEntities.h"

namespace zorvan_desktopclient {

namespace {

struct Range {
    int first;
    int last;
    FormFactorType::Type formFactor;
};

// Model values by form factor; every value not listed has no device view.
constexpr Range FormFactors[] = {
    {2, 2, FormFactorType::KEY_PANEL_16},       {5, 5, FormFactorType::KEY_PANEL_16},
    {6, 9, FormFactorType::KEY_PANEL_32},       {10, 19, FormFactorType::KEY_PANEL_16},
    {20, 22, FormFactorType::KEY_PANEL_32},     {25, 25, FormFactorType::KEY_PANEL_16},
    {28, 29, FormFactorType::KEY_PANEL_16},     {31, 31, FormFactorType::KEY_PANEL_16},
    {32, 34, FormFactorType::KEY_PANEL_32},     {35, 35, FormFactorType::KEY_PANEL_16},
    {36, 44, FormFactorType::KEY_PANEL_32},     {45, 46, FormFactorType::KEY_PANEL_16},
    {49, 49, FormFactorType::KEY_PANEL_16},     {51, 55, FormFactorType::KEY_PANEL_16},
    {57, 57, FormFactorType::BELTPACK_2x2},     {64, 99, FormFactorType::KEY_PANEL_32},
    {100, 107, FormFactorType::KEY_PANEL_16},   {109, 126, FormFactorType::KEY_PANEL_32},
    {127, 132, FormFactorType::KEY_PANEL_16},   {133, 136, FormFactorType::KEY_PANEL_32},
    {139, 140, FormFactorType::KEY_PANEL_16},   {145, 145, FormFactorType::KEY_PANEL_16},
    {149, 166, FormFactorType::KEY_PANEL_16},   {167, 188, FormFactorType::KEY_PANEL_32},
    {189, 200, FormFactorType::KEY_PANEL_16},   {201, 208, FormFactorType::KEY_PANEL_32},
    {209, 216, FormFactorType::DESKTOP_PANEL},  {217, 220, FormFactorType::KEY_PANEL_16},
    {225, 228, FormFactorType::BELTPACK_1x4},   {242, 249, FormFactorType::KEY_PANEL_32},
    {250, 253, FormFactorType::KEY_PANEL_16},   {259, 259, FormFactorType::BELTPACK_2x2},
    {268, 275, FormFactorType::BELTPACK_2x2},   {277, 292, FormFactorType::BELTPACK_2x2},
    {293, 300, FormFactorType::MOBILE_APP},
};

} // namespace

FormFactorType::Type DeviceViewService::GetFormFactor(KeyPanelType::Type type)
{
    const int value = static_cast<int>(type);
    for (const auto& range : FormFactors) {
        if (value >= range.first && value <= range.last)
            return range.formFactor;
    }
    return FormFactorType::NOT_SUPPORTED;
}

int DeviceViewService::getRowsFromFormFactor(FormFactorType::Type formFactor)
{
    switch (formFactor) {
    case FormFactorType::KEY_PANEL_16:
    case FormFactorType::BELTPACK_1x4:
        return 1;
    case FormFactorType::KEY_PANEL_32:
    case FormFactorType::DESKTOP_PANEL:
    case FormFactorType::BELTPACK_2x2:
        return 2;
    case FormFactorType::MOBILE_APP:
        return 3;
    default:
        return 0;
    }
}

int DeviceViewService::getColumnsFromFormFactor(FormFactorType::Type formFactor)
{
    switch (formFactor) {
    case FormFactorType::KEY_PANEL_16:
    case FormFactorType::KEY_PANEL_32:
        return 16;
    case FormFactorType::DESKTOP_PANEL:
        return 8;
    case FormFactorType::BELTPACK_2x2:
        return 2;
    case FormFactorType::BELTPACK_1x4:
        return 4;
    case FormFactorType::MOBILE_APP:
        return 3;
    default:
        return 0;
    }
}

bool DeviceViewService::IsDeviceViewModeSupported(KeyPanelType::Type type)
{
    const int value = static_cast<int>(type);
    return (value >= 193 && value <= 216) || (value >= 225 && value <= 228) || (value >= 268 && value <= 275)
        || (value >= 277 && value <= 300);
}

bool DeviceViewService::HasSparseSetupPageConfiguration(const Port& port)
{
    bool withoutPageSeen = false;
    for (const auto& keyPanel : port.keyPanels()->list()) {
        if (!keyPanel)
            continue;
        const SetupPage* page = keyPanel->setupPage().data();
        const bool hasPage = page != nullptr && page->setupPageIndex() != -1;
        if (!hasPage)
            withoutPageSeen = true;
        else if (withoutPageSeen)
            return true;
    }
    return false;
}

} // namespace zorvan_desktopclient
