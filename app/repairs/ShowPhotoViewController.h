// The full-screen photo viewer "图片展示": a local photo of a form, which may be deleted from here, or a
// photo from the server by its address.
#pragma once

#include "app/shell/BaseViewController.h"

#include <QImage>

class MRZoomScrollView;

// didPressedDelete calls it just before the viewer closes.
class ShowPhotoViewControllerDelegate {
public:
    virtual ~ShowPhotoViewControllerDelegate() = default;
    virtual void deletePhoto() = 0;
};

class ShowPhotoViewController : public BaseViewController {
    Q_OBJECT
public:
    static inline const QString kPageName = QStringLiteral("ShowPhotoView");

    ShowPhotoViewController();
    ~ShowPhotoViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void backPressed(pf::Control *sender) override;

    // viewDidLoad reads this once. True shows imageSelect with a delete button; false loads
    // strImage with a placeholder.
    void setIsCanDelete(bool canDelete) { isCanDelete = canDelete; }
    void setDelegate(ShowPhotoViewControllerDelegate *delegate) { m_delegate = delegate; }
    // Used only when isCanDelete is false.
    void setStrImage(const QString &address) { strImage = address; }
    // Used only when isCanDelete is true.
    void setImageSelect(const QImage &image) { imageSelect = image; }
    void didPressedDelete();

    MRZoomScrollView *zoomScrollView() const { return m_zoomScrollView; }
    pf::View *deleteButton() const { return m_deleteButton; }

    bool isCanDelete = false;
    QString strImage;
    QImage imageSelect;

private:
    MRZoomScrollView *m_zoomScrollView = nullptr;
    pf::View *m_deleteButton = nullptr;
    // The viewer holds this as a raw pointer and never deletes it; it may stay null.
    ShowPhotoViewControllerDelegate *m_delegate = nullptr;
};
