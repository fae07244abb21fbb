/*
 * Sets up the finder's handler with real models, dispatcher and history service, so a test acts by
 * dispatching and reads results from the models. The constructor captures Qt messages first,
 * creates the start-up entities in the registry, then builds and registers the handler that works
 * on them. Helpers look models up by target, add matrices and resources, and cross-check the
 * history.
 */
#include "FinderFixture.h"

#include "handlers/application/StartupEntities.h"

#include <QCoreApplication>

using namespace zorvan_desktopclient;

// Static because Qt takes a plain function as message handler, which has no fixture instance to
// write to.
QStringList FinderFixture::log;

namespace {

void keepLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    FinderFixture::log.append(message);
}

} // namespace

FinderFixture::FinderFixture()
{
    // The log outlives each fixture, so lines from an earlier test would otherwise satisfy
    // logged().
    log.clear();
    qInstallMessageHandler(keepLine);
    createStartupEntities(context);
    ActionHandlerContext handlerContext;
    handlerContext.entityContext = &context;
    handlerContext.actionDispatcher = &dispatcher;
    handlerContext.userDataService = &userData;
    handler = std::make_unique<ResourceFinderActionHandler>(handlerContext);
    dispatcher.registerHandler(handler.get());
    // The lambda uses this without a context object; that holds because the sender is itself a
    // member of the fixture.
    QObject::connect(&userData, &UserDataService::resourceSearchTermRemoved,
                     [this](const UserDataService::ResourceSearchTermRemovedAction& action) { dispatcher.dispatch(action); });
}

FinderFixture::~FinderFixture()
{
    // Null puts Qt's default message handler back.
    qInstallMessageHandler(nullptr);
}

ResourceFilterModel* FinderFixture::typeFilter(int target) const
{
    // Every target other than 0 yields the advanced model, so an invalid number is not detected
    // here.
    return alias<ResourceFilterModel>(target == 0 ? "imResourceFilterModel" : "advResourceFilterModel");
}

MatrixFilterModel* FinderFixture::matrixFilter(int target) const
{
    return alias<MatrixFilterModel>(target == 0 ? "imResourceMatrixModel" : "advMatrixFilterModel");
}

SearchOptionModel* FinderFixture::options(int target) const
{
    return alias<SearchOptionModel>(target == 0 ? "imSearchOptionModel" : "advSearchOptionModel");
}

QStringList FinderFixture::historyTexts() const
{
    QStringList texts;
    for (const auto& term : state()->resourceSearchTerms()->list())
        texts.append(term->searchTerm());
    // Each reading also checks that list, service and registry agree, and a mismatch fails the
    // calling test without stopping it.
    EXPECT_EQ(texts, userData.ToStringList()) << "list model and service disagree";
    EXPECT_EQ(registeredTerms(), texts.size()) << "registry holds other terms";
    return texts;
}

int FinderFixture::registeredTerms() const
{
    return context.findAll<ResourceSearchTerm>([](ResourceSearchTerm*) { return true; }).size();
}

QSharedPointer<MatrixResource> FinderFixture::addMatrix(int index, const QString& alpha4, const QString& alpha8)
{
    // The six and eight-U texts are derived: "LOC" and "LOCAL-8" give "LOC_6" and "LOCAL-8U".
    auto matrix = context.build<MatrixResource>();
    matrix->setMatrixIndex(index);
    matrix->setAlpha_4(alpha4);
    matrix->setAlpha_6(alpha4 + QStringLiteral("_6"));
    matrix->setAlpha_8(alpha8);
    matrix->setAlpha_8U(alpha8 + QStringLiteral("U"));
    state()->matrixResources()->append(matrix);
    matrices.append(matrix);
    return matrix;
}

QSharedPointer<KeyAssignmentResource> FinderFixture::addResource(int role, int number, int matrixIndex)
{
    auto resource = context.build<KeyAssignmentResource>();
    resource->setRole(role);
    resource->setKeyAssignmentIndex(number);
    // Matrices must be added before the resources that refer to them; an index without a match
    // leaves the matrix unset.
    for (const auto& matrix : matrices)
        if (matrix->matrixIndex() == matrixIndex)
            resource->setMatrixResource(matrix);
    return resource;
}
