#pragma once

#include <QDialog>

class AppContext;

// The maker's artwork, with a link to the maker's web site.
class TfrmSplash : public QDialog
{
    Q_OBJECT

public:
    TfrmSplash(AppContext &context, QWidget *owner);

private:
    AppContext &m_context;
};
