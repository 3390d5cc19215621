#include "engine/pam_configuration_item.h"

#include "engine/pam_templates.h"

namespace engine {
namespace {

std::string serviceName(ManagedPamApplication application) {
  if (application == ManagedPamApplication::login) return "login";
  if (application == ManagedPamApplication::su) return "su";
  return "sudo";
}

}  // namespace

PamConfigurationItem::PamConfigurationItem(platform::Host& host,
                                           platform::Preferences& userDefaults)
    : SmartCardConfigurationItem(host, userDefaults, "pam", {}) {}

void PamConfigurationItem::apply(AuthenticationMode authenticationMode) {
  SmartCardConfigurationItem::apply(authenticationMode);
  if (authenticationMode == AuthenticationMode::smartCardOnly) {
    customLog.info("force smartcard pam auth");
    setPamConfiguration(ManagedPamApplication::login, loginSmartCardOnly);
    setPamConfiguration(ManagedPamApplication::su, suSmartCardOnly);
    setPamConfiguration(ManagedPamApplication::sudo, sudoSmartCardOnly);
  } else {
    customLog.info("make smartcard pam auth optional");
    setPamConfiguration(ManagedPamApplication::login, loginDefault);
    setPamConfiguration(ManagedPamApplication::su, suDefault);
    setPamConfiguration(ManagedPamApplication::sudo, sudoDefault);
  }
}

void PamConfigurationItem::setPamConfiguration(ManagedPamApplication application,
                                               std::string_view configuration) {
  const std::string service = serviceName(application);
  const std::string path = "/etc/pam.d/" + service;
  const std::optional<std::string> current = host.files.readText(path);
  if (!current) customLog.error("Could not read %{public}@ configuration", service);

  if (current == configuration) {
    customLog.info("%{public}@ pam configuration has not changed", service);
    return;
  }
  const std::error_code error = host.files.writeAtomically(path, configuration);
  if (error) {
    customLog.error("Could not write %{public}@ configuration", service);
  } else {
    customLog.info("%{public}@ pam configuration changed", service);
  }
}

}  // namespace engine
