// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotations.h"

#include "answertexts.h"
#include "formcontrols.h"
#include "formlayout.h"
#include "utf16.h"

#include <initguid.h> // defines the property GUIDs of oleacc.h here

#include <oleacc.h>

namespace {

// UI Automation's LiveSetting, which mingw-w64 does not declare.
// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}
constexpr GUID liveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
// Polite lets a screen reader finish what it is saying before it reads the change; assertive would
// interrupt.
constexpr int politeLiveSetting = 1;
// From Windows 8; raised on Windows 7 too, where nobody listens for it.
constexpr DWORD liveRegionChangedEvent = 0x8019; // EVENT_OBJECT_LIVEREGIONCHANGED

} // namespace

Annotations::Annotations(IAccPropServices *services)
    : m_services(services)
{
    // A service passed in gets a reference of its own, and CoCreateInstance hands one over, so the
    // destructor's single Release fits both. Creating it needs COM initialised on this thread; on
    // failure the pointer stays null and the setters do nothing.
    if (m_services)
        m_services->AddRef();
    else if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IAccPropServices, reinterpret_cast<void **>(&m_services))))
        m_services = nullptr;
}

Annotations::~Annotations()
{
    // Must come before Release, because clearing calls through the service.
    clear();
    if (m_services)
        m_services->Release();
}

void Annotations::annotate(const FormControls &controls)
{
    markLiveRegion(controls.label());
    // Answers are numbered from 1, for the control and for its place text alike.
    for (int n = 1; n <= formLayout::answerCount; ++n)
        setDescription(controls.answer(n), toUtf16(answerPlace(n)));
    setName(controls.progress(), L"Время");
}

void Annotations::markLiveRegion(HWND window)
{
    if (!m_services)
        return;
    // Emptied as VariantInit would, without loading oleaut32 for it.
    VARIANT polite{};
    // VT_I4 keeps its value inside the VARIANT, so nothing has to be freed afterwards.
    polite.vt = VT_I4;
    polite.lVal = politeLiveSetting;
    // Recorded only once it has been set, so clear() undoes just what took effect.
    if (SUCCEEDED(m_services->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                          liveSettingProperty, polite)))
        m_set.push_back({window, liveSettingProperty});
}

void Annotations::setDescription(HWND window, const std::wstring &text)
{
    setText(window, PROPID_ACC_DESCRIPTION, text);
}

void Annotations::setName(HWND window, const std::wstring &text)
{
    setText(window, PROPID_ACC_NAME, text);
}

void Annotations::setText(HWND window, const GUID &property, const std::wstring &text)
{
    // OBJID_CLIENT is a negative LONG while the service takes a DWORD, hence the cast.
    if (m_services && SUCCEEDED(m_services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT),
                                                           CHILDID_SELF, property, text.c_str())))
        m_set.push_back({window, property});
}

void Annotations::clear()
{
    // m_set gains entries only through a non-null service, so the loop needs no check of its own.
    // Emptying it afterwards makes a second call, such as the destructor's, do nothing.
    for (const Set &set : m_set)
        m_services->ClearHwndProps(set.window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                   &set.property, 1);
    m_set.clear();
}

void Annotations::announce(HWND liveRegion)
{
    // The event carries no text, so the window's new text must be in place before this is called.
    // It does not go through the annotation service.
    NotifyWinEvent(liveRegionChangedEvent, liveRegion, OBJID_CLIENT, CHILDID_SELF);
}
