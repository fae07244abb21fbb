#include "../HandlerFixture.h"

#include <string>

using namespace zorvan_desktopclient;

// Names table rows for port 3 on matrices 0 and 2 (with the input name of
// port 3 on the local row) and for party line 3.
class DuplicateCheckTest : public HandlerFixture {
protected:
    DuplicateCheckTest()
    {
        localPort = addRow(0, 3, 0, true);
        remotePort = addRow(0, 3, 2, false);
        partyLine = addRow(1, 3, 0, false);
    }

    NameModel* addRow(int role, int number, int matrix, bool withInput)
    {
        auto resource = context.build<KeyAssignmentResource>();
        resource->setRole(role);
        resource->setKeyAssignmentIndex(number);
        auto matrixResource = context.build<MatrixResource>();
        matrixResource->setMatrixIndex(matrix);
        resource->setMatrixResource(matrixResource);
        auto item = context.build<IntercomManagerItemViewModel>();
        item->setKeyAssignmentResource(resource);
        if (withInput) {
            auto input = context.build<InputAlphaResource>();
            input->setKeyAssignmentIndex(number);
            item->setInputAlphaResource(input);
        }
        auto row = context.build<NameModel>();
        row->setIntercomManagerItemViewModel(item);
        return row.data();
    }

    static std::vector<bool> flags(const NameModel* r)
    {
        return {r->alpha4_isDuplicate(),      r->alpha6_isDuplicate(),      r->alpha8_isDuplicate(),
                r->alpha8U_isDuplicate(),     r->inputAlpha4_isDuplicate(), r->inputAlpha6_isDuplicate(),
                r->inputAlpha8_isDuplicate(), r->inputAlpha8U_isDuplicate(), r->trunkAlpha4_isDuplicate(),
                r->trunkAlpha6_isDuplicate(), r->trunkAlpha8_isDuplicate(), r->trunkAlpha8U_isDuplicate()};
    }
    static std::vector<bool> flags(const EditNameChangeViewModel* p)
    {
        return {p->alpha_4_isDuplicate(),        p->alpha_6_isDuplicate(),        p->alpha_8_isDuplicate(),
                p->alpha_8U_isDuplicate(),       p->inputAlpha_4_isDuplicate(),   p->inputAlpha_6_isDuplicate(),
                p->inputAlpha_8_isDuplicate(),   p->inputAlpha_8U_isDuplicate(),  p->trunkedAlpha_4_isDuplicate(),
                p->trunkedAlpha_6_isDuplicate(), p->trunkedAlpha_8_isDuplicate(), p->trunkedAlpha_8U_isDuplicate()};
    }
    EditNameChangeViewModel* popup() const
    {
        return context.find<NameEditorViewModel>([](NameEditorViewModel*) { return true; })->editNameVm().data();
    }

    NameModel* localPort = nullptr;
    NameModel* remotePort = nullptr;
    NameModel* partyLine = nullptr;
};

TEST_F(DuplicateCheckTest, GlobalAnswerReplacesEveryRowsFlagsAndMatchesTheMatrix)
{
    remotePort->setAlpha4_isDuplicate(true);
    partyLine->setTrunkAlpha8_isDuplicate(true);
    vs()->setIsDuplicatesLoadingDialogVisible(true);
    ASSERT_TRUE(receive(R"({"messageType":107,"duplicate":[)"
                        R"({"resourceType":0,"resourceIndex":2,"matrixIndex":0,)"
                        R"("alphas":{"alpha6":"CAM","alpha6IsDuplicate":true},)"
                        R"("trunkedAlphas":{"alpha8U":"CAM","alpha8UIsDuplicate":true}},)"
                        R"({"resourceType":10,"resourceIndex":2,"matrixIndex":0,)"
                        R"("alphas":{"alpha4":"IN","alpha4IsDuplicate":true},"trunkedAlphas":{"alpha4IsDuplicate":true}},)"
                        R"({"resourceType":0,"resourceIndex":9,"matrixIndex":0,"alphas":{"alpha6IsDuplicate":true}}]})"));
    //                                  a4     a6     a8     a8U    in4   in6    in8    in8U   t4     t6     t8     t8U
    EXPECT_EQ(flags(localPort), (std::vector<bool>{false, true, false, false, true, false, false, false, false, false, false, true}));
    // Same number and type on matrix 2: another resource, cleared and not set.
    EXPECT_EQ(flags(remotePort), std::vector<bool>(12, false));
    EXPECT_EQ(flags(partyLine), std::vector<bool>(12, false));
    EXPECT_FALSE(vs()->isDuplicatesLoadingDialogVisible());
    EXPECT_TRUE(vs()->isDuplicatesDialogVisible());

    // A remote resource reaches only its own matrix's row.
    ASSERT_TRUE(receive(R"({"messageType":107,"duplicate":[{"resourceType":0,"resourceIndex":2,"matrixIndex":2,)"
                        R"("alphas":{"alpha4IsDuplicate":true}}]})"));
    EXPECT_TRUE(remotePort->alpha4_isDuplicate());
    EXPECT_EQ(flags(localPort), std::vector<bool>(12, false));
}

TEST_F(DuplicateCheckTest, TargetedAnswerSetsOnlyTheCarriedPopupFlags)
{
    auto* p = popup();
    p->setAlpha_4_isDuplicate(true);
    p->setTrunkedAlpha_8_isDuplicate(true);
    localPort->setAlpha6_isDuplicate(true);
    ASSERT_TRUE(receive(R"({"messageType":107,"resource":{"resourceType":0,"resourceIndex":2,"matrixIndex":0,)"
                        R"("alphas":{"alpha6IsDuplicate":true},"trunkedAlphas":{"alpha8IsDuplicate":false}}})"));
    //                             a4    a6    a8     a8U    in4    in6    in8    in8U   t4     t6     t8     t8U
    EXPECT_EQ(flags(p), (std::vector<bool>{true, true, false, false, false, false, false, false, false, false, false, false}));

    // An input name never touches the trunked flags.
    ASSERT_TRUE(receive(R"({"messageType":107,"resource":{"resourceType":10,"resourceIndex":2,"matrixIndex":0,)"
                        R"("alphas":{"alpha6IsDuplicate":true},"trunkedAlphas":{"alpha4IsDuplicate":true}}})"));
    EXPECT_EQ(flags(p), (std::vector<bool>{true, true, false, false, false, true, false, false, false, false, false, false}));
    // Neither the rows nor the dialogs move.
    EXPECT_TRUE(localPort->alpha6_isDuplicate());
    EXPECT_FALSE(vs()->isDuplicatesDialogVisible());
}
