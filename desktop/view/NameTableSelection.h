/*
 * Declares the two halves of cell selection: a model with one flag per optional column, and an
 * adapter that QML calls with an event and the selection model to act on. The view sets the flags
 * as columns are shown or hidden, and the adapter asks the model for the next shown column and
 * hands it the cells to select. The adapter doesn't own the selection model or store a pointer to
 * it; what it remembers between calls is where the selection began and where Shift last took it.
 */
#pragma once

// The names table selects cells, not rows: the selection model refuses cells of
// hidden columns, and the adapter turns clicks and keys into spreadsheet-like
// selections and writes the selected cells as text.

#include <QItemSelectionModel>
#include <QPersistentModelIndex>

namespace zorvan_desktopclient {

// Both select overloads are overridden, so a selection made through a plain QItemSelectionModel
// pointer is filtered as well. Adding an optional column takes a property, a flag, a signal, a
// case in isValidForSelection and, at the end of the table, a higher LastColumn.
class QmlNameTableViewItemSelectionModel : public QItemSelectionModel {
    Q_OBJECT
    Q_PROPERTY(bool isResourceTypeVisible READ isResourceTypeVisible WRITE setIsResourceTypeVisible NOTIFY isResourceTypeVisibleChanged)
    Q_PROPERTY(bool isName4Visible READ isName4Visible WRITE setIsName4Visible NOTIFY isName4VisibleChanged)
    Q_PROPERTY(bool isName6Visible READ isName6Visible WRITE setIsName6Visible NOTIFY isName6VisibleChanged)
    Q_PROPERTY(bool isName8Visible READ isName8Visible WRITE setIsName8Visible NOTIFY isName8VisibleChanged)
    Q_PROPERTY(bool isName8UVisible READ isName8UVisible WRITE setIsName8UVisible NOTIFY isName8UVisibleChanged)
    Q_PROPERTY(bool isInput4Visible READ isInput4Visible WRITE setIsInput4Visible NOTIFY isInput4VisibleChanged)
    Q_PROPERTY(bool isInput6Visible READ isInput6Visible WRITE setIsInput6Visible NOTIFY isInput6VisibleChanged)
    Q_PROPERTY(bool isInput8Visible READ isInput8Visible WRITE setIsInput8Visible NOTIFY isInput8VisibleChanged)
    Q_PROPERTY(bool isInput8UVisible READ isInput8UVisible WRITE setIsInput8UVisible NOTIFY isInput8UVisibleChanged)
    Q_PROPERTY(bool isDescription1Visible READ isDescription1Visible WRITE setIsDescription1Visible NOTIFY isDescription1VisibleChanged)
    Q_PROPERTY(bool isDescription2Visible READ isDescription2Visible WRITE setIsDescription2Visible NOTIFY isDescription2VisibleChanged)
    Q_PROPERTY(bool isLocalScrollEnableVisible READ isLocalScrollEnableVisible WRITE setIsLocalScrollEnableVisible NOTIFY isLocalScrollEnableVisibleChanged)
    Q_PROPERTY(bool isRemoteClientScrollEnableVisible READ isRemoteClientScrollEnableVisible WRITE setIsRemoteClientScrollEnableVisible NOTIFY isRemoteClientScrollEnableVisibleChanged)
    Q_PROPERTY(bool isRemoteKeypanelScrollEnableVisible READ isRemoteKeypanelScrollEnableVisible WRITE setIsRemoteKeypanelScrollEnableVisible NOTIFY isRemoteKeypanelScrollEnableVisibleChanged)
    Q_PROPERTY(bool isTavScrollEnableVisible READ isTavScrollEnableVisible WRITE setIsTavScrollEnableVisible NOTIFY isTavScrollEnableVisibleChanged)
    Q_PROPERTY(bool isTrunked4Visible READ isTrunked4Visible WRITE setIsTrunked4Visible NOTIFY isTrunked4VisibleChanged)
    Q_PROPERTY(bool isTrunked6Visible READ isTrunked6Visible WRITE setIsTrunked6Visible NOTIFY isTrunked6VisibleChanged)
    Q_PROPERTY(bool isTrunked8Visible READ isTrunked8Visible WRITE setIsTrunked8Visible NOTIFY isTrunked8VisibleChanged)
    Q_PROPERTY(bool isTrunked8UVisible READ isTrunked8UVisible WRITE setIsTrunked8UVisible NOTIFY isTrunked8UVisibleChanged)

public:
    // Highest column number with a case in isValidForSelection, and the point where the search to
    // the right stops. A column past it would not be reached by the Right key.
    static constexpr int LastColumn = 20;

    explicit QmlNameTableViewItemSelectionModel(QObject* parent = nullptr);

    bool isResourceTypeVisible() const { return isResourceTypeVisible_; }
    void setIsResourceTypeVisible(bool value);
    bool isName4Visible() const { return isName4Visible_; }
    void setIsName4Visible(bool value);
    bool isName6Visible() const { return isName6Visible_; }
    void setIsName6Visible(bool value);
    bool isName8Visible() const { return isName8Visible_; }
    void setIsName8Visible(bool value);
    bool isName8UVisible() const { return isName8UVisible_; }
    void setIsName8UVisible(bool value);
    bool isInput4Visible() const { return isInput4Visible_; }
    void setIsInput4Visible(bool value);
    bool isInput6Visible() const { return isInput6Visible_; }
    void setIsInput6Visible(bool value);
    bool isInput8Visible() const { return isInput8Visible_; }
    void setIsInput8Visible(bool value);
    bool isInput8UVisible() const { return isInput8UVisible_; }
    void setIsInput8UVisible(bool value);
    bool isDescription1Visible() const { return isDescription1Visible_; }
    void setIsDescription1Visible(bool value);
    bool isDescription2Visible() const { return isDescription2Visible_; }
    void setIsDescription2Visible(bool value);
    bool isLocalScrollEnableVisible() const { return isLocalScrollEnableVisible_; }
    void setIsLocalScrollEnableVisible(bool value);
    bool isRemoteClientScrollEnableVisible() const { return isRemoteClientScrollEnableVisible_; }
    void setIsRemoteClientScrollEnableVisible(bool value);
    bool isRemoteKeypanelScrollEnableVisible() const { return isRemoteKeypanelScrollEnableVisible_; }
    void setIsRemoteKeypanelScrollEnableVisible(bool value);
    bool isTavScrollEnableVisible() const { return isTavScrollEnableVisible_; }
    void setIsTavScrollEnableVisible(bool value);
    bool isTrunked4Visible() const { return isTrunked4Visible_; }
    void setIsTrunked4Visible(bool value);
    bool isTrunked6Visible() const { return isTrunked6Visible_; }
    void setIsTrunked6Visible(bool value);
    bool isTrunked8Visible() const { return isTrunked8Visible_; }
    void setIsTrunked8Visible(bool value);
    bool isTrunked8UVisible() const { return isTrunked8UVisible_; }
    void setIsTrunked8UVisible(bool value);

    // Both overloads have to be declared here: in C++, overriding one alone would hide the other
    // from callers that use this class directly.
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    // Takes ranges that cross hidden columns and selects just the shown cells in them.
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

    // Accepts any number, including -1 and values past the last column, and answers false for
    // those.
    bool isValidForSelection(int column) const;
    bool isValidForSelection(const QModelIndex& index) const;
    // Returns the given column when nothing is shown further right, so the result can be used as
    // an index column without a check for failure, as long as the argument was valid.
    int getNextVisibleColumn(int column) const;
    int getPreviousVisibleColumn(int column) const;

signals:
    // These signals carry no value; a listener reads the property, which is already updated when
    // the signal arrives.
    void isResourceTypeVisibleChanged();
    void isName4VisibleChanged();
    void isName6VisibleChanged();
    void isName8VisibleChanged();
    void isName8UVisibleChanged();
    void isInput4VisibleChanged();
    void isInput6VisibleChanged();
    void isInput8VisibleChanged();
    void isInput8UVisibleChanged();
    void isDescription1VisibleChanged();
    void isDescription2VisibleChanged();
    void isLocalScrollEnableVisibleChanged();
    void isRemoteClientScrollEnableVisibleChanged();
    void isRemoteKeypanelScrollEnableVisibleChanged();
    void isTavScrollEnableVisibleChanged();
    void isTrunked4VisibleChanged();
    void isTrunked6VisibleChanged();
    void isTrunked8VisibleChanged();
    void isTrunked8UVisibleChanged();

private:
    // Every optional column starts hidden, so until the view sets these flags only columns 0 and 2
    // can be selected.
    bool isResourceTypeVisible_ = false;
    bool isName4Visible_ = false;
    bool isName6Visible_ = false;
    bool isName8Visible_ = false;
    bool isName8UVisible_ = false;
    bool isInput4Visible_ = false;
    bool isInput6Visible_ = false;
    bool isInput8Visible_ = false;
    bool isInput8UVisible_ = false;
    bool isDescription1Visible_ = false;
    bool isDescription2Visible_ = false;
    bool isLocalScrollEnableVisible_ = false;
    bool isRemoteClientScrollEnableVisible_ = false;
    bool isRemoteKeypanelScrollEnableVisible_ = false;
    bool isTavScrollEnableVisible_ = false;
    bool isTrunked4Visible_ = false;
    bool isTrunked6Visible_ = false;
    bool isTrunked8Visible_ = false;
    bool isTrunked8UVisible_ = false;
};

// Keeps one anchor and one end, whichever selection model is passed in. Rectangles are built on
// the anchor's table model, so an adapter has to stay with one table.
class QmlTableViewSelectionAdapter : public QObject {
    Q_OBJECT

public:
    // Role under which the table model gives the id of a cell's row;
    // convertItemSelectionModelToString reads it, so the number must match the one used by the
    // model.
    static constexpr int IdRole = Qt::UserRole + 4;

    explicit QmlTableViewSelectionAdapter(QObject* parent = nullptr);

    // Accepts a null selection model and returns an empty string for it. The selection itself is
    // not changed.
    Q_INVOKABLE QString convertItemSelectionModelToString(QItemSelectionModel* selectionModel) const;
    // The plain base class is enough here because no neighbouring column is searched for; the
    // column filter still applies through the virtual select.
    Q_INVOKABLE void normalClick(int row, int column, QItemSelectionModel* selectionModel);
    Q_INVOKABLE void shiftClick(int row, int column, QmlNameTableViewItemSelectionModel* selectionModel);
    // Does nothing until an anchor exists. The key is a Qt::Key value, and keys other than the
    // four arrows are ignored.
    Q_INVOKABLE void shiftArrow(int key, QmlNameTableViewItemSelectionModel* selectionModel);
    Q_INVOKABLE void arrowKey(int key, QmlNameTableViewItemSelectionModel* selectionModel);
    // The direction is 1 for forwards or -1 for backwards.
    Q_INVOKABLE void tabNavigate(int direction, QmlNameTableViewItemSelectionModel* selectionModel);
    Q_INVOKABLE void rightClick(int row, int col, QItemSelectionModel* selectionModel);
    Q_INVOKABLE void selectAll(QItemSelectionModel* selectionModel) const;

private:
    // Needs a non-null selection model that has a table model, which the callers check beforehand.
    static QModelIndex nextCell(int key, const QModelIndex& from, const QmlNameTableViewItemSelectionModel* selectionModel);
    // The cells may come in any order; both must be valid, or the result is empty.
    static QItemSelection rectangle(const QModelIndex& a, const QModelIndex& b);

    // Fixed corner of a Shift selection. Being persistent, it follows its cell when rows are
    // inserted or moved above it, and turns invalid when the row is removed or the model is reset.
    QPersistentModelIndex anchor_;
    // Moving corner of a Shift selection. Invalid means that no Shift step has been made since the
    // anchor was set, and the next one then starts from the anchor.
    QPersistentModelIndex extentEnd_;
};

} // namespace zorvan_desktopclient
