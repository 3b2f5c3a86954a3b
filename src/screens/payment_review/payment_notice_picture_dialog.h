#pragma once

#include <QDialog>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace wexa {

// The picture of a transfer notice: from the server's address, else from a
// local file inside the attachments folder, else the reason it cannot be shown.
class PaymentNoticePictureDialog : public QDialog {
    Q_OBJECT
public:
    PaymentNoticePictureDialog(const Row& notice, QWidget* parent = nullptr);
    // The same with a relative address resolved against apiBase rather than
    // the configured API base address.
    PaymentNoticePictureDialog(const Row& notice, const QString& apiBase,
                               QWidget* parent = nullptr);
    QString locationText() const;
    QString errorText() const;
    bool showsPicture() const;

private:
    PaymentNoticePictureDialog(const Row& notice, const std::optional<QString>& apiBase,
                               QWidget* parent);
    void buildTitleRow(QVBoxLayout* column);
    void buildPictureArea(QVBoxLayout* column);
    void buildLocationLine(QVBoxLayout* column);
    void showNotice(const Row& notice, const std::optional<QString>& apiBase);
    void showError(const QString& text);
    void showPicture(const QPixmap& picture);

    QStackedWidget* _area;
    QLabel* _picture;
    QLabel* _errorIcon;
    QLabel* _error;
    QLabel* _location;
};

}  // namespace wexa
