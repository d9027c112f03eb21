// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a Windows screen reader is told: the annotations the window makes, and the events it
// raises as the quiz goes, observed as a screen reader observes them (a WinEvent hook, MSAA).

#include "boxanswerer.h"
#include "form1.h"
#include "formcontrols.h"
#include "utf16.h"

#include <initguid.h>

#include <gtest/gtest.h>
#include <oleacc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the form's accessibility from two sides. One test gives Form1 a fake annotation service
// that records its calls, and compares them as short strings after the window is made and after it
// is destroyed. The other plays a whole quiz, with BoxAnswerer closing the boxes, while a WinEvent
// hook queues live-region events in the global heard. announcements pumps messages, turns that
// queue into accessible names and empties it, so each check covers what came since the one before.
constexpr DWORD liveRegionChanged = 0x8019;
// {C12BCD8E-2A8E-4950-8AE7-3625111D58EB}
constexpr GUID liveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

// Windows' annotation service as the window uses it, noting every call; the real one refuses
// under Wine.
class FakeAccPropServices : public IAccPropServices
{
public:
    // One call as it was made. The state of the window is taken down at that moment, because the
    // test reads the record when the window may already be destroyed.
    struct Call
    {
        std::string what; // "prop", "str" or "clear"
        HWND window;
        DWORD object;
        DWORD child;
        GUID property;
        std::wstring text; // the text, or the number of a VT_I4 value
        bool windowAlive;
        int control; // its place in the window, when it was called
    };
    std::vector<Call> calls;

    HRESULT WINAPI QueryInterface(REFIID riid, void **out) override
    {
        if (riid == IID_IUnknown || riid == IID_IAccPropServices) {
            *out = this;
            // The caller gets a reference of its own, as COM requires, and gives it back through
            // Release.
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return ++m_references; }
    // Counts but deletes nothing: the object lives on the test's stack, where the count reaching
    // zero must not free it.
    ULONG WINAPI Release() override { return --m_references; }

    HRESULT WINAPI SetHwndProp(HWND hwnd, DWORD idObject, DWORD idChild, MSAAPROPID idProp,
                               VARIANT var) override
    {
        // A value of another type is noted as "?", so it fails the comparison instead of being
        // read from the wrong member of the union.
        calls.push_back({"prop", hwnd, idObject, idChild, idProp,
                         var.vt == VT_I4 ? std::to_wstring(var.lVal) : L"?", IsWindow(hwnd) != 0,
                         place(hwnd)});
        return S_OK;
    }
    HRESULT WINAPI SetHwndPropStr(HWND hwnd, DWORD idObject, DWORD idChild, MSAAPROPID idProp,
                                  LPCWSTR str) override
    {
        calls.push_back(
            {"str", hwnd, idObject, idChild, idProp, str, IsWindow(hwnd) != 0, place(hwnd)});
        return S_OK;
    }
    HRESULT WINAPI ClearHwndProps(HWND hwnd, DWORD idObject, DWORD idChild,
                                  const MSAAPROPID *paProps, int cProps) override
    {
        // One entry for each property, so a call that clears several at once reads the same as
        // several calls that clear one each.
        for (int i = 0; i < cProps; ++i)
            calls.push_back({"clear",
                             hwnd,
                             idObject,
                             idChild,
                             paProps[i],
                             {},
                             IsWindow(hwnd) != 0,
                             place(hwnd)});
        return S_OK;
    }

    // Not used by the window.
    HRESULT WINAPI SetPropValue(const BYTE *, DWORD, MSAAPROPID, VARIANT) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetPropServer(const BYTE *, DWORD, const MSAAPROPID *, int, IAccPropServer *,
                                 AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearProps(const BYTE *, DWORD, const MSAAPROPID *, int) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID *, int, IAccPropServer *,
                                     AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE **, DWORD *) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHwndIdentityString(const BYTE *, DWORD, HWND *, DWORD *,
                                               DWORD *) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID *, int, IAccPropServer *,
                                      AnnoScope) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID *, int) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE **, DWORD *) override
    {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE *, DWORD, HMENU *, DWORD *) override
    {
        return E_NOTIMPL;
    }

private:
    // Counted from the first control's identifier: in the lists the test expects, the answers are
    // 0 to 3, the bar 4 and the label 5. It has to be asked while the control exists, which is why
    // the record keeps the result.
    static int place(HWND control) { return GetDlgCtrlID(control) - Form1::firstControlId; }

    // The first reference is the test's own.
    ULONG m_references = 1;
};

// Puts a call on one line: kind, place, property and text, as in "prop 5 live 1". A call for
// anything but the control's own client object, or for a window already destroyed, gets extra
// words at the end. The expected lists have no such words, so comparing with them checks the
// target and the timing as well.
std::string describe(const FakeAccPropServices::Call &c)
{
    const char *property = c.property == liveSettingProperty      ? "live"
                           : c.property == PROPID_ACC_DESCRIPTION ? "description"
                           : c.property == PROPID_ACC_NAME        ? "name"
                                                                  : "other";
    const bool client = c.object == static_cast<DWORD>(OBJID_CLIENT) && c.child == CHILDID_SELF;
    std::string text = c.what;
    for (const std::string &word :
         {std::to_string(c.control), std::string(property), toUtf8(c.text)}) {
        // A clear has no text; skipping the empty word leaves "clear 5 live" without a trailing
        // space.
        if (!word.empty()) {
            text += ' ';
            text += word;
        }
    }
    if (!client)
        text += " not the client";
    if (!c.windowAlive)
        text += " after its window";
    return text;
}

std::vector<std::string> described(const std::vector<FakeAccPropServices::Call> &calls)
{
    std::vector<std::string> texts;
    texts.reserve(calls.size());
    for (const auto &c : calls)
        texts.push_back(describe(c));
    return texts;
}

// What the window annotates: the label a live region, each answer its place among the four, the
// bar its name.
const std::vector<std::string> annotations{
    "prop 5 live 1",
    "str 0 description 1 из 4",
    "str 1 description 2 из 4",
    "str 2 description 3 из 4",
    "str 3 description 4 из 4",
    "str 4 name Время",
};

TEST(Win32Accessibility, AnnotatesTheLabelTheAnswersAndTheBarAndClearsThemBeforeTheyGo)
{
    FakeAccPropServices services;
    auto form = std::make_unique<Form1>(GetModuleHandleW(nullptr), QuizController::tickMilliseconds,
                                        &services);
    const HWND window = form->handle();
    EXPECT_EQ(described(services.calls), annotations);

    services.calls.clear();
    form->setQuitWhenClosed(false);
    DestroyWindow(window); // as the quiz closes it
    EXPECT_EQ(described(services.calls), (std::vector<std::string>{
                                             "clear 5 live",
                                             "clear 0 description",
                                             "clear 1 description",
                                             "clear 2 description",
                                             "clear 3 description",
                                             "clear 4 name",
                                         }));
    form.reset();
    EXPECT_EQ(services.calls.size(), 6u) << "cleared twice";
}

// Hands out the fake in place of the system's annotation service, registered with COM.
class FakeServicesFactory : public IClassFactory
{
public:
    explicit FakeServicesFactory(FakeAccPropServices &services)
        : m_services(services)
    {}
    int made = 0;

    HRESULT WINAPI QueryInterface(REFIID riid, void **out) override
    {
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return 2; }
    ULONG WINAPI Release() override { return 1; }
    HRESULT WINAPI CreateInstance(IUnknown *outer, REFIID riid, void **out) override
    {
        ++made;
        return outer ? CLASS_E_NOAGGREGATION : m_services.QueryInterface(riid, out);
    }
    HRESULT WINAPI LockServer(BOOL) override { return S_OK; }

private:
    FakeAccPropServices &m_services;
};

// Without a service given and with no screen reader running, nothing is loaded for screen
// readers at start: the system's service is made, and the window annotated, when a screen
// reader first asks any of its windows, or says it has started; then once only.
TEST(Win32Accessibility, TheSystemServiceIsMadeWhenAScreenReaderFirstAsks)
{
    struct Ask
    {
        const char *what;
        int control; // the window's own: -1
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const Ask asks[] = {
        {"the label's object", FormControls::labelIndex, WM_GETOBJECT, 0, OBJID_CLIENT},
        {"the bar's object", FormControls::progressIndex, WM_GETOBJECT, 0, OBJID_CLIENT},
        {"the window's object", -1, WM_GETOBJECT, 0, OBJID_CLIENT},
        {"a screen reader started", -1, WM_SETTINGCHANGE, SPI_SETSCREENREADER, 0},
    };
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    for (const Ask &ask : asks) {
        SCOPED_TRACE(ask.what);
        FakeAccPropServices services;
        FakeServicesFactory factory(services);
        DWORD cookie = 0;
        ASSERT_TRUE(SUCCEEDED(CoRegisterClassObject(
            CLSID_AccPropServices, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie)));
        {
            Form1 form(GetModuleHandleW(nullptr));
            form.setQuitWhenClosed(false);
            // Another setting changed, or a message that is no request, asks nothing.
            SendMessageW(form.handle(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
            form.show(SW_SHOWNORMAL);
            pumpUntil([] { return false; }, 30);
            EXPECT_EQ(factory.made, 0) << "made before anyone asked";
            EXPECT_TRUE(services.calls.empty());

            const HWND target =
                ask.control < 0 ? form.handle()
                                : GetDlgItem(form.handle(), Form1::firstControlId + ask.control);
            SendMessageW(target, ask.message, ask.wParam, ask.lParam);
            EXPECT_EQ(factory.made, 1);
            EXPECT_EQ(described(services.calls), annotations);
            SendMessageW(GetDlgItem(form.handle(), Form1::answerId(2)), WM_GETOBJECT, 0,
                         OBJID_CLIENT);
            EXPECT_EQ(factory.made, 1) << "made again";
            EXPECT_EQ(services.calls.size(), 6u) << "annotated again";
            services.calls.clear();
        }
        EXPECT_EQ(services.calls.size(), 6u) << "not cleared as the window went";
        CoRevokeClassObject(cookie);
    }
    CoUninitialize();
}

// Events are queued by the hook and read afterwards: MSAA calls inside the hook nest hooks.
struct Heard
{
    HWND window;
    LONG object;
    LONG child;
};
// Global because a WinEvent callback gets no pointer from its caller. hook fills it and
// announcements empties it; a test that uses it clears it first.
std::vector<Heard> heard;

// Set out of context, the hook is called on the thread that set it, while that thread handles
// messages. The queue therefore needs no lock, but nothing arrives unless messages are pumped.
void CALLBACK hook(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    heard.push_back({window, object, child});
}

// Gives an empty string where there is no object, the call fails or the name is missing.
// SysFreeString accepts null, so one path frees in every case.
std::wstring nameOf(IAccessible *accessible, VARIANT child)
{
    BSTR name = nullptr;
    std::wstring text;
    if (accessible && SUCCEEDED(accessible->get_accName(child, &name)) && name)
        text = name;
    SysFreeString(name);
    return text;
}

// What a screen reader would say of each live-region change heard since the last call.
std::vector<std::wstring> announcements()
{
    // The condition is never true, so this pumps for the full 30 milliseconds and its false result
    // is expected.
    pumpUntil([] { return false; }, 30); // the hook's events come a little later
    std::vector<std::wstring> names;
    for (const Heard &h : heard) {
        IAccessible *accessible = nullptr;
        VARIANT child;
        VariantInit(&child);
        if (SUCCEEDED(AccessibleObjectFromEvent(h.window, static_cast<DWORD>(h.object),
                                                static_cast<DWORD>(h.child), &accessible,
                                                &child))) {
            // The object and the child identifier together name the element, so both are passed
            // on.
            names.push_back(nameOf(accessible, child));
            accessible->Release();
        } else {
            // Kept as an entry, so a failed lookup breaks the comparison and cannot pass for
            // silence.
            names.emplace_back(L"(no accessible object)");
        }
    }
    heard.clear();
    return names;
}

// GetFocus knows the focus of the calling thread alone; that is enough, as the form runs on the
// test's thread.
std::wstring focusedName()
{
    IAccessible *accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(GetFocus(), static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible, reinterpret_cast<void **>(&accessible))))
        return L"(no accessible object)";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    // Asks for the name of the control itself, not of a part inside it.
    self.lVal = CHILDID_SELF;
    std::wstring name = nameOf(accessible, self);
    accessible->Release();
    return name;
}

TEST(Win32Accessibility, AScreenReaderHearsEachNewQuestionOnceAndNothingOnTicks)
{
    // Made before the form and so destroyed after it. With an empty name it cancels the name
    // prompt and presses OK in other boxes.
    BoxAnswerer boxes(BoxAnswerer::acceptingWithName(L""));
    heard.clear();
    // The lowest and highest event are the same, so the hook hears this one kind, from any thread
    // of this process.
    const HWINEVENTHOOK events =
        SetWinEventHook(liveRegionChanged, liveRegionChanged, nullptr, hook, GetCurrentProcessId(),
                        0, WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(events);
    Form1 form(GetModuleHandleW(nullptr), 5);
    form.setQuitWhenClosed(false);
    const HWND label = GetDlgItem(form.handle(), Form1::labelId);
    EXPECT_EQ(announcements(), std::vector<std::wstring>{}) << "announced before it shows";
    // The first question, as the window appears.
    form.show(SW_SHOWNORMAL);
    // Exactly one entry with the label's present text: a missing event, a repeated one or a stale
    // name each fail.
    EXPECT_EQ(announcements(), std::vector<std::wstring>{windowText(label)});

    // Question 0 times out: its ticks say nothing; the question after the box is said once.
    ASSERT_TRUE(pumpUntil([&] { return form.controller().k == 1; }));
    EXPECT_EQ(announcements(), std::vector<std::wstring>{windowText(label)});
    EXPECT_EQ(windowText(label), L"Инженер-проектировщик программных средств");

    // Each answer: the new question once, and the focused answer reads its new caption.
    for (int i = 1; i < 10; ++i) {
        SCOPED_TRACE(i);
        // i = 1, 2, 3, 4 press answers 2, 3, 4, 1, so each question is answered with a different
        // button from the one before.
        const HWND answer = GetDlgItem(form.handle(), Form1::answerId(1 + i % 4));
        // Posted, so the click is handled inside pumpUntil and anything modal it opens does not
        // hold up this line.
        PostMessageW(answer, BM_CLICK, 0, 0);
        ASSERT_TRUE(pumpUntil([&] { return form.controller().k == i + 1; }));
        // After the answer with i = 9, k is 10 and no further question comes, so there is nothing
        // to hear or to read from the focus.
        if (i == 9)
            break;
        EXPECT_EQ(announcements(), std::vector<std::wstring>{windowText(label)});
        EXPECT_EQ(GetFocus(), answer);
        EXPECT_EQ(focusedName(), windowText(answer));
    }
    // Pumped until the window is gone, so the check after it also covers events raised while the
    // quiz ends.
    pumpUntil([&] { return !IsWindow(form.handle()); });
    EXPECT_EQ(announcements(), std::vector<std::wstring>{});
    // Windows wants a hook removed on the thread that set it.
    UnhookWinEvent(events);
}

} // namespace
