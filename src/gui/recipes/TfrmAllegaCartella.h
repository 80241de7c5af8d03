#pragma once

#include <QDialog>

#include <array>

class AppContext;
class QLabel;
class QLineEdit;
class QPushButton;

// The attachments of a recipe card: three slots, each a file copied at once into the
// attachment folder and a description. The opener writes the mode word into `lblMemory` and
// the card's values into the slots; "Applica e chiudi" hands them back to the card, unsaved.
class TfrmAllegaCartella : public QDialog
{
    Q_OBJECT

public:
    static constexpr int SlotCount = 3;
    static const QString BrowseTitle;
    static const QString BrowseFilter;
    static const QString OverwriteQuestion;
    // The file's name, then why the copy failed.
    static const QString CopyFailed;

    TfrmAllegaCartella(AppContext &context, QWidget *owner);

    QLabel *lblMemory() const { return m_lblMemory; }
    // Slots count from 0.
    QLineEdit *txtFile(int slot) const { return m_slots[slot].file; }
    QLineEdit *txtDesc(int slot) const { return m_slots[slot].desc; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Slot
    {
        QLineEdit *file = nullptr;
        QPushButton *browse = nullptr;
        QPushButton *open = nullptr;
        QLineEdit *desc = nullptr;
    };

    void buildSlot(QWidget *panel, int slot);
    void btnSfogliaClick(int slot);
    void btnApriClick(int slot);
    void imgCancellaClick(int slot);
    void txtFileChange(int slot);
    void btnApplicaClick();
    bool copyIntoFolder(const QString &source, const QString &name);

    AppContext &m_context;
    QLabel *m_lblMemory = nullptr;
    std::array<Slot, SlotCount> m_slots;
};
