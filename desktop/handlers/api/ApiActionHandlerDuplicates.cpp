/*
 * Spreads the duplicate markers of one answer over view model flags through tables of setters, so
 * that one loop in copyMarkers serves the four alpha formats of both targets. An answer that names
 * a resource goes to the popup and ends there. Any other answer first clears the flags of the
 * table rows, then marks the rows it matches and swaps the loading dialog for the result. The
 * clearing has to come first, because copyMarkers does not touch a flag whose marker is absent.
 */
#include "handlers/api/ApiActionHandler.h"

#include "AllEntities.h"
#include "dispatch/CallMember.h"
#include "handlers/api/ApiAlphas.h"

#include "messages/ExcelMessages.h"
#include "messages/data/Alphas.h"
#include "messages/data/Resource.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>

// The answer to a duplicate name check: a targeted check marks the edit-name
// popup, a global one the rows of the names table.

namespace zorvan_desktopclient {

namespace {

using Alphas = BrimbleMessages::Data::Alphas;

// Four setters in the fixed order 4, 6, 8, 8U. copyMarkers uses one n for the table and for
// alphaAt, so a table in another order would mark the wrong format.
template <typename E>
using Flags = void (E::*const[4])(bool);

Flags<EditNameChangeViewModel> popupAlpha = {
    &EditNameChangeViewModel::setAlpha_4_isDuplicate, &EditNameChangeViewModel::setAlpha_6_isDuplicate,
    &EditNameChangeViewModel::setAlpha_8_isDuplicate, &EditNameChangeViewModel::setAlpha_8U_isDuplicate};
Flags<EditNameChangeViewModel> popupInput = {
    &EditNameChangeViewModel::setInputAlpha_4_isDuplicate, &EditNameChangeViewModel::setInputAlpha_6_isDuplicate,
    &EditNameChangeViewModel::setInputAlpha_8_isDuplicate, &EditNameChangeViewModel::setInputAlpha_8U_isDuplicate};
Flags<EditNameChangeViewModel> popupTrunked = {
    &EditNameChangeViewModel::setTrunkedAlpha_4_isDuplicate, &EditNameChangeViewModel::setTrunkedAlpha_6_isDuplicate,
    &EditNameChangeViewModel::setTrunkedAlpha_8_isDuplicate, &EditNameChangeViewModel::setTrunkedAlpha_8U_isDuplicate};
Flags<NameModel> rowAlpha = {&NameModel::setAlpha4_isDuplicate, &NameModel::setAlpha6_isDuplicate,
                             &NameModel::setAlpha8_isDuplicate, &NameModel::setAlpha8U_isDuplicate};
Flags<NameModel> rowInput = {&NameModel::setInputAlpha4_isDuplicate, &NameModel::setInputAlpha6_isDuplicate,
                             &NameModel::setInputAlpha8_isDuplicate, &NameModel::setInputAlpha8U_isDuplicate};
Flags<NameModel> rowTrunk = {&NameModel::setTrunkAlpha4_isDuplicate, &NameModel::setTrunkAlpha6_isDuplicate,
                             &NameModel::setTrunkAlpha8_isDuplicate, &NameModel::setTrunkAlpha8U_isDuplicate};

// Copies each duplicate marker the names carry; absent ones leave the flag.
template <typename E>
void copyMarkers(E* target, const Alphas& alphas, Flags<E>& flags)
{
    // A marker that is set to false is copied too: for n = 2 it calls the third setter with false
    // and so clears that flag, while an unset marker calls nothing.
    for (int n = 0; n < 4; ++n) {
        const auto& marker = alphaAt(alphas, n).IsDuplicate();
        if (marker.IsSet())
            callMember(target, flags[n], marker.GetValue());
    }
}

} // namespace

void ApiActionHandler::process(const BrimbleApiClient::DuplicateAlphaCheckResponseAction& action) const
{
    if (!action.message)
        return;
    const auto& response = *action.message;

    if (response.GetResource().IsSet()) {
        const auto& resource = response.GetResource().GetValue();
        auto* nameEditor = entityContext_->find<NameEditorViewModel>([](NameEditorViewModel*) { return true; });
        if (nameEditor == nullptr) {
            qWarning() << "DuplicateAlphaCheckResponse:  Failed to find Edit Name Dialog View Model";
            return;
        }
        auto popup = nameEditor->editNameVm();
        // For an input resource just the alphas are read, into the input flags; another type fills
        // the plain and the trunked flags from two separate sets.
        if (static_cast<int>(resource.GetResourceType()) == InputAlphaType) {
            copyMarkers(popup.data(), resource.GetAlphas(), popupInput);
        } else {
            copyMarkers(popup.data(), resource.GetAlphas(), popupAlpha);
            copyMarkers(popup.data(), resource.GetTrunkedAlphas(), popupTrunked);
        }
        return;
    }

    // Collected once, then used for the clearing and for the search of each resource below.
    const auto rows = entityContext_->findAll<NameModel>([](NameModel*) { return true; });
    for (auto* row : rows) {
        // Twelve flags per row go back to false: a name that was a duplicate at the last check and
        // is missing from this answer would otherwise stay marked.
        for (int n = 0; n < 4; ++n) {
            callMember(row, rowAlpha[n], false);
            callMember(row, rowInput[n], false);
            callMember(row, rowTrunk[n], false);
        }
    }
    for (const auto& resource : response.GetDuplicateResources()) {
        const int type = static_cast<int>(resource.GetResourceType());
        const int number = apiNumber(resource.GetResourceIndex());
        if (type == InputAlphaType) {
            for (auto* row : rows) {
                // Input resources match by number alone, without type or matrix, and the search
                // ends at the first row that fits.
                if (row->intercomManagerItemViewModel()->inputAlphaResource()->keyAssignmentIndex() == number) {
                    copyMarkers(row, resource.GetAlphas(), rowInput);
                    break;
                }
            }
            continue;
        }
        // Names of the same number and type on another matrix are other
        // resources: the matrix is part of the match.
        const int matrixIndex = resource.GetMatrixIndex();
        for (auto* row : rows) {
            const auto shown = row->intercomManagerItemViewModel()->keyAssignmentResource();
            if (shown->keyAssignmentIndex() == number && shown->role() == type
                && shown->matrixResource()->matrixIndex() == matrixIndex) {
                copyMarkers(row, resource.GetAlphas(), rowAlpha);
                copyMarkers(row, resource.GetTrunkedAlphas(), rowTrunk);
                break;
            }
        }
    }
    auto* vs = entityContext_->getByAlias<VisualStateModel>("vsModel");
    // Reached with an empty list of duplicates as well, so a global answer that found none still
    // closes the loading dialog and shows the result.
    vs->setIsDuplicatesLoadingDialogVisible(false);
    vs->setIsDuplicatesDialogVisible(true);
}

} // namespace zorvan_desktopclient
