/*
 * Forwards messages and links unchanged to the platform's toast and link calls.
 */
#include "shell/toast_manager.h"

#include "platform/device/app.h"
#include "platform/ui/toast.h"

namespace Tovra {

void ToastManager::ShowToast(const std::string& message) { Toast::Show(message); }

void OpenURL::OpenURL_(const std::string& url) { App::OpenLink(url); }

}  // namespace Tovra
