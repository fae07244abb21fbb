#pragma once

// The search of the names table: every shown name column of a row, always
// with Unicode rules, rows ordered by resource index.
//
// A search pass copies the searched texts of every row into one block and
// matches there: read through the entities, a pass over thousands of rows
// costs more than the rest of a keystroke. The copy is kept while the rows
// stay and no entity of the rows' classes was written (the entities count
// their writes); rows whose objects count no writes are read each pass.

#include "view/SearchProxyModels.h"

#include <QMetaObject>
#include <QPointer>

#include <array>
#include <vector>

namespace zorvan_desktopclient {

class NameSearchProxyModel : public SearchProxyBase {
    Q_OBJECT
    Q_PROPERTY(bool isCaseSensitive READ isCaseSensitive WRITE setIsCaseSensitive NOTIFY isCaseSensitiveChanged)
    Q_PROPERTY(bool isMatchWholeWord READ isMatchWholeWord WRITE setIsMatchWholeWord NOTIFY isMatchWholeWordChanged)
    Q_PROPERTY(bool isInvertedMatch READ isInvertedMatch WRITE setIsInvertedMatch NOTIFY isInvertedMatchChanged)
    Q_PROPERTY(bool searchByPortNumber READ searchByPortNumber WRITE setSearchByPortNumber NOTIFY searchByPortNumberChanged)
    Q_PROPERTY(bool isResourceTypeEnabled READ isResourceTypeEnabled WRITE setIsResourceTypeEnabled NOTIFY isResourceTypeEnabledChanged)
    Q_PROPERTY(bool is4CharNamesEnabled READ is4CharNamesEnabled WRITE setIs4CharNamesEnabled NOTIFY is4CharNamesEnabledChanged)
    Q_PROPERTY(bool is6CharNamesEnabled READ is6CharNamesEnabled WRITE setIs6CharNamesEnabled NOTIFY is6CharNamesEnabledChanged)
    Q_PROPERTY(bool is8CharNamesEnabled READ is8CharNamesEnabled WRITE setIs8CharNamesEnabled NOTIFY is8CharNamesEnabledChanged)
    Q_PROPERTY(bool isUnicodeNamesEnabled READ isUnicodeNamesEnabled WRITE setIsUnicodeNamesEnabled NOTIFY isUnicodeNamesEnabledChanged)
    Q_PROPERTY(bool isInputAlphasEnabled READ isInputAlphasEnabled WRITE setIsInputAlphasEnabled NOTIFY isInputAlphasEnabledChanged)
    Q_PROPERTY(bool isTrunkedAlphasEnabled READ isTrunkedAlphasEnabled WRITE setIsTrunkedAlphasEnabled NOTIFY isTrunkedAlphasEnabledChanged)
    Q_PROPERTY(bool isDescriptionSearchEnabled READ isDescriptionSearchEnabled WRITE setIsDescriptionSearchEnabled NOTIFY isDescriptionSearchEnabledChanged)
    Q_PROPERTY(bool isDescriptionExSearchEnabled READ isDescriptionExSearchEnabled WRITE setIsDescriptionExSearchEnabled NOTIFY isDescriptionExSearchEnabledChanged)

public:
    // The texts a row is searched in: its resource number, then the names,
    // input names, trunked names and descriptions.
    enum Field {
        Number,
        Alpha4,
        Input4 = Alpha4 + 4,
        Trunked4 = Input4 + 4,
        Description = Trunked4 + 4,
        DescriptionEx,
        FieldCount
    };

    explicit NameSearchProxyModel(QObject* parent = nullptr);

    bool isCaseSensitive() const { return isCaseSensitive_; }
    void setIsCaseSensitive(bool value);
    bool isMatchWholeWord() const { return isMatchWholeWord_; }
    void setIsMatchWholeWord(bool value);
    bool isInvertedMatch() const { return isInvertedMatch_; }
    void setIsInvertedMatch(bool value);
    bool searchByPortNumber() const { return searchByPortNumber_; }
    void setSearchByPortNumber(bool value);
    bool isResourceTypeEnabled() const { return isResourceTypeEnabled_; }
    void setIsResourceTypeEnabled(bool value);
    bool is4CharNamesEnabled() const { return is4CharNamesEnabled_; }
    void setIs4CharNamesEnabled(bool value);
    bool is6CharNamesEnabled() const { return is6CharNamesEnabled_; }
    void setIs6CharNamesEnabled(bool value);
    bool is8CharNamesEnabled() const { return is8CharNamesEnabled_; }
    void setIs8CharNamesEnabled(bool value);
    bool isUnicodeNamesEnabled() const { return isUnicodeNamesEnabled_; }
    void setIsUnicodeNamesEnabled(bool value);
    bool isInputAlphasEnabled() const { return isInputAlphasEnabled_; }
    void setIsInputAlphasEnabled(bool value);
    bool isTrunkedAlphasEnabled() const { return isTrunkedAlphasEnabled_; }
    void setIsTrunkedAlphasEnabled(bool value);
    bool isDescriptionSearchEnabled() const { return isDescriptionSearchEnabled_; }
    void setIsDescriptionSearchEnabled(bool value);
    bool isDescriptionExSearchEnabled() const { return isDescriptionExSearchEnabled_; }
    void setIsDescriptionExSearchEnabled(bool value);

    Q_INVOKABLE int getIndexByUuid(QUuid uuid) const;

    void setSourceModel(QAbstractItemModel* model) override;

signals:
    void isCaseSensitiveChanged();
    void isMatchWholeWordChanged();
    void isInvertedMatchChanged();
    void searchByPortNumberChanged();
    void isResourceTypeEnabledChanged();
    void is4CharNamesEnabledChanged();
    void is6CharNamesEnabledChanged();
    void is8CharNamesEnabledChanged();
    void isUnicodeNamesEnabledChanged();
    void isInputAlphasEnabledChanged();
    void isTrunkedAlphasEnabledChanged();
    void isDescriptionSearchEnabledChanged();
    void isDescriptionExSearchEnabledChanged();

protected:
    bool matchWholeWord() const override { return isMatchWholeWord_; }
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    void aboutToRefilter() override;
    void refiltered() override;

private:
    template <typename Read>
    bool accepts(Read&& read) const;
    // Copies every row's texts unless the copy is current; false when the
    // rows' objects count no writes.
    bool keepTexts();
    bool textsAreCurrent() const;

    struct ClassWrites {
        QPointer<QObject> sample;
        qint64 writes = 0;
    };
    std::vector<QChar> chars_;
    std::vector<std::array<quint32, FieldCount + 1>> bounds_;
    std::vector<ClassWrites> classWrites_;
    std::vector<QMetaObject::Connection> sourceConnections_;
    bool rowsChanged_ = true;
    bool inputNamesCopied_ = false;
    bool matchCopies_ = false;

    bool isCaseSensitive_ = false;
    bool isMatchWholeWord_ = false;
    bool isInvertedMatch_ = false;
    bool searchByPortNumber_ = false;
    bool isResourceTypeEnabled_ = false;
    bool is4CharNamesEnabled_ = false;
    bool is6CharNamesEnabled_ = false;
    bool is8CharNamesEnabled_ = false;
    bool isUnicodeNamesEnabled_ = false;
    bool isInputAlphasEnabled_ = false;
    bool isTrunkedAlphasEnabled_ = false;
    bool isDescriptionSearchEnabled_ = false;
    bool isDescriptionExSearchEnabled_ = false;
};

} // namespace zorvan_desktopclient
