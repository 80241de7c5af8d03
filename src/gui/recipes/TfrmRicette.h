#pragma once

#include "gui/cards/CardWindow.h"

#include <QImage>

class PhotoBox;
class QLineEdit;

// The recipe card window: one recipe of Ricettario.pro at a time, with its photo.
class TfrmRicette : public CardWindow
{
    Q_OBJECT

public:
    static const QString NameMissing;
    static const QString PhotoOpenTitle;
    static const QString PhotoOpenFilter;
    static const QString PhotoSaveTitle;
    static const QString PhotoSaveFilter;

    explicit TfrmRicette(AppContext &context);

    PhotoBox *imgFoto() const { return m_imgFoto; }
    // The picture a card without a photo of its own shows.
    // The picture of a card without a photo, drawn when first needed.
    const QImage &defaultPicture() const;

protected:
    QWidget *firstField() const override;
    void clearExtras() override;
    void afterRecordShown(qint64 number) override;
    void afterSaved(qint64 number) override;

private:
    void buildShapes();
    void buildToolbar();
    void buildFields();
    void buildPhoto();
    void cmdDuplicaClick();
    void cmdSalvaClick();
    void cmdGuidaClick();
    void cmdStampaClick();
    void cmdWordClick();
    void cmdTrovaClick();
    void cmdEsportaClick();
    void cmdFileClick();
    void cmdSegnalateClick();
    void btnCaricaFotoClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick();
    void btnZoomFotoClick();
    void btnAcquisisciFotoClick();
    void clearAttachments();
    // The longest side a picture on this card is decoded at: the zoom window's, on this screen.
    int photoSide() const;

    QLineEdit *m_txtNome = nullptr;
    PhotoBox *m_imgFoto = nullptr;
    mutable QImage m_imgBianco;
    // Whether the picture on the card differs from the card's photo file as it was read, so a
    // save must write it: a photo was chosen, captured or deleted, or the card has no file yet.
    bool m_photoChanged = true;
    QList<QWidget *> m_attachments;
};
