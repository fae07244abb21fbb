/*
 * Adding works on one shared list in three steps: drop an equal text, append the new term, then
 * trim the front, which keeps the list ordered by last use.
 */
#include "services/UserDataService.h"

#include "ResourceSearchTerm.h"

namespace zorvan_desktopclient {

void UserDataService::AddResourceSearchTerm(QSharedPointer<ResourceSearchTerm> term)
{
    if (!term)
        return;
    for (int i = 0; i < history_.size(); ++i) {
        if (history_[i]->searchTerm() == term->searchTerm()) {
            // Held locally so the term outlives the signal, which is sent while neither the old
            // nor the new term is in the list.
            const QSharedPointer<ResourceSearchTerm> repeated = history_.takeAt(i);
            emit resourceSearchTermRemoved(ResourceSearchTermRemovedAction{repeated});
            break;
        }
    }
    history_.append(std::move(term));
    if (history_.size() > SearchHistoryLimit) {
        const QSharedPointer<ResourceSearchTerm> oldest = history_.takeFirst();
        emit resourceSearchTermRemoved(ResourceSearchTermRemovedAction{oldest});
    }
}

void UserDataService::ClearResourceSearchTerms()
{
    history_.clear();
}

QStringList UserDataService::ToStringList() const
{
    QStringList texts;
    texts.reserve(history_.size());
    for (const QSharedPointer<ResourceSearchTerm>& term : history_)
        texts.append(term->searchTerm());
    return texts;
}

} // namespace zorvan_desktopclient
