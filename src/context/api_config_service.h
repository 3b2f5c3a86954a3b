#pragma once

#include <QString>

namespace wexa {

// The business API's base address and this installation's device id, both
// recorded in app_config. Only the built-in address is ever accepted.
class ApiConfigService {
public:
    static ApiConfigService& instance();
    // A service over another built-in address (tests).
    explicit ApiConfigService(QString builtInBaseUrl);

    // The built-in address; a stored value that differs is overwritten first.
    QString apiBaseUrl() const;
    // Requires settings.edit; stores the address when it is the built-in one,
    // else throws StateError and stores nothing.
    void setApiBaseUrl(const QString& address) const;
    // The installation id, also recorded under device_uuid.
    QString deviceUuid() const;

    // Blanks around it and every trailing "/" removed; nothing else changed.
    static QString normalize(const QString& address);
    // The build's own address (WEXA_API_BASE_URL).
    static QString builtInBaseUrl();

private:
    void store(const QString& key, const QString& value) const;
    QString _builtIn;
};

}  // namespace wexa
