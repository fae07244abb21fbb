#pragma once

// Small objects QML documents create to ask the entity model questions that
// are awkward in QML: the key block selection of one editor, setup page
// counts and descriptions, the alpha to show for a resource, local file paths.
// Lists are read row by row through "modelData".

#include <QAbstractItemModel>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QAbstractItemModel;

namespace zorvan_desktopclient {

class QmlSelectionAdapter : public QObject {
    Q_OBJECT

public:
    explicit QmlSelectionAdapter(QObject* parent = nullptr);

    Q_INVOKABLE bool hasSelection(QAbstractItemModel* ids, QAbstractItemModel* kpkIds, int kpEditorId) const;
};

class QmlSetupPageAdapter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* setupPages READ setupPages WRITE setSetupPages NOTIFY setupPagesChanged)
    Q_PROPERTY(int assignedSetupPages READ assignedSetupPages NOTIFY assignedSetupPagesChanged)

public:
    explicit QmlSetupPageAdapter(QObject* parent = nullptr);

    QAbstractItemModel* setupPages() const { return setupPages_; }
    void setSetupPages(QAbstractItemModel* setupPages);
    int assignedSetupPages() const { return assignedSetupPages_; }

    Q_INVOKABLE bool setupPageHasChanges(QAbstractItemModel* setupPages, int setupPageIndex) const;
    Q_INVOKABLE QString getKeyPanelDescription(QAbstractItemModel* keyPanels, int setupPageIndex) const;
    Q_INVOKABLE int getMainKeypanelSetupPageIndex(QAbstractItemModel* keyPanels) const;

public slots:
    void onSetupPagesChanged();

signals:
    void setupPagesChanged();
    void assignedSetupPagesChanged();

private:
    void updateAssignedSetupPages();
    void setAssignedSetupPages(int count);

    QPointer<QAbstractItemModel> setupPages_;
    QMetaObject::Connection setupPagesConnection_;
    int assignedSetupPages_ = 0;
};

// The alpha to show for a resource at a format, the port's input alpha where
// the intercom has input alphas enabled. Only the current resource and input
// alpha list are followed: rebinding drops the connections to earlier ones.
class QmlAlphaUtilityAdapter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* keyAssignmentResource READ keyAssignmentResource WRITE setKeyAssignmentResource NOTIFY keyAssignmentResourceChanged)
    Q_PROPERTY(int matrixResourceIndex READ matrixResourceIndex WRITE setMatrixResourceIndex NOTIFY matrixResourceIndexChanged)
    Q_PROPERTY(int alphaFormat READ alphaFormat WRITE setAlphaFormat NOTIFY alphaFormatChanged)
    Q_PROPERTY(QAbstractItemModel* inputAlphas READ inputAlphas WRITE setInputAlphas NOTIFY inputAlphasChanged)
    Q_PROPERTY(bool useInputAlpha READ useInputAlpha WRITE setUseInputAlpha NOTIFY useInputAlphaChanged)
    Q_PROPERTY(QString alpha READ alpha NOTIFY alphaChanged)
    Q_PROPERTY(bool unicodeSupported READ unicodeSupported WRITE setUnicodeSupported NOTIFY unicodeSupportedChanged)

public:
    explicit QmlAlphaUtilityAdapter(QObject* parent = nullptr);

    QObject* keyAssignmentResource() const { return keyAssignmentResource_; }
    void setKeyAssignmentResource(QObject* resource);
    int matrixResourceIndex() const { return matrixResourceIndex_; }
    void setMatrixResourceIndex(int value);
    int alphaFormat() const { return alphaFormat_; }
    void setAlphaFormat(int value);
    QAbstractItemModel* inputAlphas() const { return inputAlphas_; }
    void setInputAlphas(QAbstractItemModel* list);
    bool useInputAlpha() const { return useInputAlpha_; }
    void setUseInputAlpha(bool value);
    QString alpha() const { return alpha_; }
    bool unicodeSupported() const { return unicodeSupported_; }
    void setUnicodeSupported(bool value);

    QString getAlpha(const QObject* resource, int format) const;

public slots:
    void onKeyAssignmentResourceDestroyed();
    void onInputAlphasChanged();

signals:
    void keyAssignmentResourceChanged();
    void matrixResourceIndexChanged();
    void alphaFormatChanged();
    void inputAlphasChanged();
    void useInputAlphaChanged();
    void alphaChanged();
    void unicodeSupportedChanged();

private:
    void updateAlpha();
    void setAlpha(const QString& text);

    QObject* keyAssignmentResource_ = nullptr;
    QMetaObject::Connection resourceConnection_;
    int matrixResourceIndex_ = -1;
    int alphaFormat_ = 0;
    QPointer<QAbstractItemModel> inputAlphas_;
    QMetaObject::Connection inputAlphasConnection_;
    bool useInputAlpha_ = false;
    QString alpha_;
    bool unicodeSupported_ = false;
};

class QmlFilePathAdapter : public QObject {
    Q_OBJECT

public:
    explicit QmlFilePathAdapter(QObject* parent = nullptr);

    Q_INVOKABLE QString getLocalFilePath(QUrl fileUrl) const;
};

} // namespace zorvan_desktopclient
