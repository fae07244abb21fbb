/*
 * Gives MemberListEditorActionHandler its per-editor differences at compile time: one struct of
 * types, constants and static functions for each editor. The structs hold no state; the view
 * model, entity or API client comes in as an argument and the call is passed on to it.
 * ResourceNamedList and LocalMembers carry the role and intercom checks that several kinds share,
 * and a kind with other rules writes its own. Shared code finds these members by name, so the same
 * names must be kept from kind to kind.
 */
#pragma once

// What each editor kind adds to MemberListEditorActionHandler: its entities,
// the resource that names one of its lists, its widget id, subscription and
// apply type, its requests and its log lines.

#include "MemberListEditorActionHandlerIndexes.h"

#include "api/BrimbleApiClient.h"

#include "AssignmentGroupEditorViewModel.h"
#include "AssignmentGroupModel.h"
#include "AssignmentGroupResource.h"
#include "IFBEditorViewModel.h"
#include "IFBSpecialListEditorViewModel.h"
#include "IFBSpecialListModel.h"
#include "IfbModel.h"
#include "KeyAssignmentResource.h"
#include "MatrixResource.h"
#include "PartyLineEditorViewModel.h"
#include "PartyLineMember.h"
#include "PartyLineModel.h"
#include "ResourceListMember.h"
#include "SpecialListEditorViewModel.h"
#include "SpecialListModel.h"

#include "messages/Enumerations.h"

#include <QDebug>
#include <QSharedPointer>
#include <QUuid>

namespace zorvan_desktopclient {

// Lists named by a KeyAssignmentResource of one resource type.
template <BrimbleAPI::ResourceType Role>
struct ResourceNamedList {
    using NameEntity = KeyAssignmentResource;
    // Only the type is tested, so a list on another intercom still passes; isListOfThisIntercom
    // answers that part. The role is compared as a plain integer, hence the cast.
    static bool namesList(const KeyAssignmentResource& r) { return r.role() == int(Role); }
    // Matrix index 0 is this intercom and is compared as stored, without toBridge. A list resource
    // on matrix 2 passes namesList but fails here.
    static bool isListOfThisIntercom(const KeyAssignmentResource& r) { return r.matrixResource()->matrixIndex() == 0; }
};

// The resources a list takes as members: of one type, on this intercom.
template <BrimbleAPI::ResourceType MemberRole>
struct LocalMembers {
    static bool takesMember(const KeyAssignmentResource& r)
    {
        // The role is tested first, so the matrix resource is read only for resources of the right
        // type. With PointToPoint as MemberRole, a port on matrix 0 is taken and the same port
        // number on matrix 1 is refused.
        return r.role() == int(MemberRole) && r.matrixResource()->matrixIndex() == 0;
    }
};

// Special lists take ports of this intercom as members. Adding and removing share one request that
// carries the wanted state.
struct SpecialListKind : ResourceNamedList<BrimbleAPI::ResourceType::SpecialList>,
                         LocalMembers<BrimbleAPI::ResourceType::PointToPoint> {
    using ViewModel = SpecialListEditorViewModel;
    using List = SpecialListModel;
    using Member = ResourceListMember;
    // No two kinds in this header share a widget id: they use 5, 2, 4, 9 and 3. A new kind needs
    // an unused number to stay distinguishable by it.
    static constexpr int widgetId = 5;
    // The subscription and the apply type come from two separate enumerations, so a kind made by
    // copying another must have both changed.
    static constexpr BrimbleAPI::UnsubscribeType unsubscribeType = BrimbleAPI::UnsubscribeType::SpecialList;
    static constexpr BrimbleAPI::ResourceType applyType = BrimbleAPI::ResourceType::SpecialList;
    static constexpr bool selectsOutsideMembers = true;
    static constexpr const char* editorName = "special list editor";

    static QSharedPointer<List> activeList(const ViewModel& vm) { return vm.activeSL(); }
    // The container type is deduced from the model, but auto* insists on a pointer, so callers
    // have to dereference the result.
    static auto* members(const List& list) { return list.memberLists(); }
    static void requestList(BrimbleApiClient& api, int index, int requestId) { api.RequestSpecialList(index, requestId); }
    // listIndex goes out as it comes in, so it must already be counted from 0; only the member's
    // index is converted here. For port 12 in the client's list 3, the caller passes 2 and the
    // request carries 2 and 11.
    static void sendMembership(BrimbleApiClient& api, int listIndex, const KeyAssignmentResource& r, bool isMember)
    {
        api.RequestModifySpecialListMember(listIndex, listindex::toBridge(r.keyAssignmentIndex()), isMember);
    }

    // The parameter hides the constant of the same name, so the line shows the id that was asked
    // for, not the 5 above.
    static void logNoViewModel(int widgetId)
    {
        qWarning() << "Request for Special List Editor #" << widgetId << " failed. No Widget with that ID!";
    }
    // The Qt debug stream puts a space between items by itself, so the number and "not found" do
    // not run together.
    static void logViewNotFound(int index) { qInfo() << "Special List # " << index << "not found"; }
    // Of the index and the number, this kind prints only the number.
    static void logViewRequest(int, int number) { qDebug() << "Requesting Special List # " << number << " to SL Editor"; }
    // The first argument is ignored by logViewRequest, so passing the number twice has no effect
    // on the text.
    static void logOpenRequest(int number) { logViewRequest(number, number); }
    static void logOpenNotFound() { qInfo() << "Special List not found"; }
    static void logResourceNotFound(const QUuid& id) { qWarning() << "Unable to find SL Resource at index " << id; }
};

// Party lines take ports of this intercom, as special lists do, but hold them as PartyLineMember
// objects, whose own resourceIndex is already the bridge's. The conversion therefore depends on
// which index is read.
struct PartyLineKind : ResourceNamedList<BrimbleAPI::ResourceType::PartyLine>,
                       LocalMembers<BrimbleAPI::ResourceType::PointToPoint> {
    using ViewModel = PartyLineEditorViewModel;
    using List = PartyLineModel;
    using Member = PartyLineMember;
    static constexpr int widgetId = 2;
    static constexpr BrimbleAPI::UnsubscribeType unsubscribeType = BrimbleAPI::UnsubscribeType::PartyLine;
    static constexpr BrimbleAPI::ResourceType applyType = BrimbleAPI::ResourceType::PartyLine;
    // The one kind that sets this to false; special lists, IFB special lists and assignment groups
    // set it to true.
    static constexpr bool selectsOutsideMembers = false;
    static constexpr const char* editorName = "party line editor";

    static QSharedPointer<List> activeList(const ViewModel& vm) { return vm.activePL(); }
    // Unlike the other list kinds, this reads the model's permanent members, so code working
    // through members() sees just those.
    static auto* members(const List& list) { return list.permanentMemberLists(); }
    static void requestList(BrimbleApiClient& api, int index, int requestId) { api.RequestPartyLine(index, requestId); }
    static void sendMembership(BrimbleApiClient& api, int listIndex, const KeyAssignmentResource& r, bool isMember)
    {
        const int port = listindex::toBridge(r.keyAssignmentIndex());
        // isMember is not sent but picks one of two requests. Both take the same converted port,
        // so keyAssignmentIndex 1 goes out as port 0 either way.
        if (isMember)
            api.RequestPartyLineAdd(listIndex, port);
        else
            api.RequestPartyLineRemove(listIndex, port);
    }

    static void logNoViewModel(int widgetId)
    {
        qWarning() << "Request for Party Line Editor #" << widgetId << " failed. No Widget with that ID!";
    }
    static void logViewNotFound(int index) { qWarning() << "Party Line" << index << " not found"; }
    // Prints the index and drops the number, the reverse of the other kinds, which matters when
    // log lines of different editors are compared.
    static void logViewRequest(int index, int) { qDebug() << "Sending Party Line Request for PL " << index; }
    static void logOpenRequest(int number) { qDebug() << "Sending Party Line Request for PL " << number; }
    static void logOpenNotFound() { qDebug() << "PL Not found"; }
    // The empty body keeps the name available to code shared by the kinds; calling it for a party
    // line logs nothing.
    static void logResourceNotFound(const QUuid&) {}
};

// The members here are IFBs of this intercom, not ports, though they are held as
// ResourceListMember like those of a special list.
struct IFBSpecialListKind : ResourceNamedList<BrimbleAPI::ResourceType::IFBSL>,
                            LocalMembers<BrimbleAPI::ResourceType::IFB> {
    using ViewModel = IFBSpecialListEditorViewModel;
    using List = IFBSpecialListModel;
    using Member = ResourceListMember;
    static constexpr int widgetId = 4;
    static constexpr BrimbleAPI::UnsubscribeType unsubscribeType = BrimbleAPI::UnsubscribeType::IFBSL;
    static constexpr BrimbleAPI::ResourceType applyType = BrimbleAPI::ResourceType::IFBSL;
    static constexpr bool selectsOutsideMembers = true;
    static constexpr const char* editorName = "IFB special list editor";

    static QSharedPointer<List> activeList(const ViewModel& vm) { return vm.activeIfbSl(); }
    static auto* members(const List& list) { return list.memberLists(); }
    static void requestList(BrimbleApiClient& api, int index, int requestId) { api.RequestIFBSpecialList(index, requestId); }
    static void sendMembership(BrimbleApiClient& api, int listIndex, const KeyAssignmentResource& r, bool isMember)
    {
        // An IFB number, not a port number: IFB 4 is sent as 3. The list index is again passed on
        // unconverted.
        const int ifb = listindex::toBridge(r.keyAssignmentIndex());
        if (isMember)
            api.RequestIfbSpecialListAdd(listIndex, ifb);
        else
            api.RequestIfbSpecialListRemove(listIndex, ifb);
    }

    static void logNoViewModel(int widgetId)
    {
        qWarning() << "Request for IFB SL Editor #" << widgetId << " failed. No Widget with that ID!";
    }
    static void logViewNotFound(int index) { qWarning() << "IFB_SL" << index << " not found"; }
    static void logViewRequest(int, int number)
    {
        qDebug() << "Requesting IFB Special List # " << number << " to IFB_SL Editor";
    }
    static void logOpenRequest(int number) { qDebug() << "Requesting IFB Special List # " << number << " to IFB SL Editor"; }
    static void logOpenNotFound() { qDebug() << "IFB_SL Not found"; }
    static void logResourceNotFound(const QUuid&) {}
};

// Inherits neither helper: groups are named by their own entity instead of a
// KeyAssignmentResource, and members may be of several types. takesMember still judges a
// KeyAssignmentResource, so the naming entity and the member entity differ for this kind.
struct AssignmentGroupKind {
    using NameEntity = AssignmentGroupResource;
    using ViewModel = AssignmentGroupEditorViewModel;
    using List = AssignmentGroupModel;
    using Member = ResourceListMember;
    static constexpr int widgetId = 9;
    static constexpr BrimbleAPI::UnsubscribeType unsubscribeType = BrimbleAPI::UnsubscribeType::AGRP;
    static constexpr BrimbleAPI::ResourceType applyType = BrimbleAPI::ResourceType::AGRP;
    static constexpr bool selectsOutsideMembers = true;
    static constexpr const char* editorName = "assignment group editor";

    // Every assignment group resource names a group; none belongs to another intercom.
    static bool namesList(const AssignmentGroupResource&) { return true; }
    static bool isListOfThisIntercom(const AssignmentGroupResource&) { return true; }
    // Ports, party lines, IFBs, special lists, relays, ISOs, UPL resources
    // and IFB special lists, of any intercom.
    static bool takesMember(const KeyAssignmentResource& r)
    {
        // The labels share one return, and a role outside them, such as 6, is refused. A new
        // resource type stays out of groups until its number is added here.
        switch (r.role()) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 9: case 14:
            return true;
        default:
            return false;
        }
    }
    static QSharedPointer<List> activeList(const ViewModel& vm) { return vm.activeAGRP(); }
    static auto* members(const List& list) { return list.memberLists(); }
    static void requestList(BrimbleApiClient& api, int index, int requestId) { api.RequestAssignmentGroup(index, requestId); }
    static void sendMembership(BrimbleApiClient& api, int listIndex, const KeyAssignmentResource& r, bool isMember)
    {
        api.RequestModifyAssignmentGroupMember(listIndex, r.matrixResource()->matrixIndex(), r.role(),
                                               listindex::toBridge(r.keyAssignmentIndex()), isMember);
    }

    static void logNoViewModel(int widgetId)
    {
        qWarning() << "Request for Assignment Group Editor #" << widgetId << " failed. No Widget with that ID!";
    }
    static void logViewNotFound(int index) { qInfo() << "Assignment Group # " << index << "not found"; }
    static void logViewRequest(int, int number) { qDebug() << "Requesting Assignment Group # " << number << " to AGRP Editor"; }
    static void logOpenRequest(int number) { logViewRequest(number, number); }
    static void logOpenNotFound() { qInfo() << "Assignment Group not found"; }
    static void logResourceNotFound(const QUuid& id) { qWarning() << "Unable to find AGRP Resource at index " << id; }
};

// The IFB editor shows one IFB in the same way: view, open, close.
struct IFBKind : ResourceNamedList<BrimbleAPI::ResourceType::IFB> {
    using ViewModel = IFBEditorViewModel;
    using List = IfbModel;
    // This kind defines no Member, members(), takesMember() or sendMembership(), so template code
    // that uses them cannot be instantiated for it.
    static constexpr int widgetId = 3;
    static constexpr BrimbleAPI::UnsubscribeType unsubscribeType = BrimbleAPI::UnsubscribeType::IFB;
    static constexpr BrimbleAPI::ResourceType applyType = BrimbleAPI::ResourceType::IFB;
    static constexpr const char* editorName = "IFB editor";

    static QSharedPointer<List> activeList(const ViewModel& vm) { return vm.activeIfb(); }
    static void requestList(BrimbleApiClient& api, int index, int requestId) { api.RequestIFB(index, requestId); }

    static void logNoViewModel(int widgetId)
    {
        qWarning() << "Request for IFB Editor #" << widgetId << " failed. No Widget with that ID!";
    }
    static void logViewNotFound(int index) { qWarning() << "IFB" << index << "not found"; }
    static void logViewRequest(int, int number) { qDebug() << "Requesting IFB # " << number << " to IFB Editor"; }
    static void logOpenRequest(int number) { logViewRequest(number, number); }
    static void logOpenNotFound() { qDebug() << "IFB Not found"; }
};

} // namespace zorvan_desktopclient
