/*
 * Forwards popup requests through two optional pointers, the installed instance and its current
 * canvas, checking each before use, so a call made while either is null does nothing.
 */
#include "ui/UIManager.h"

#include "platform/Device.h"
#include "ui/UICanvas.h"

namespace hexpop {

void UIManager::ShowPopup(PopupName popupName) {
    if (m_CurrentCanvas) m_CurrentCanvas->ShowPopup(popupName);
}

void UIManager::HidePopup(PopupName popupName) {
    if (m_CurrentCanvas) m_CurrentCanvas->HidePopup(popupName);
}

void UIManager::ExitGame() {
    // The device is optional too.
    if (m_CurrentCanvas && m_CurrentCanvas->m_Device) m_CurrentCanvas->m_Device->Quit();
}

void UIManager::Show(PopupName popupName) {
    if (s_Instance) s_Instance->ShowPopup(popupName);
}

void UIManager::Hide(PopupName popupName) {
    if (s_Instance) s_Instance->HidePopup(popupName);
}

}  // namespace hexpop
