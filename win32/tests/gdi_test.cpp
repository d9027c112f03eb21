// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows gives a process at most 10 000 GDI objects: a device context or a bitmap leaked at
// every paint stops the window drawing after some hours. Wine does not count them
// (GetGuiResources is not implemented there), so this test counts them itself: it routes the
// program's own calls that make and free GDI objects through counting functions, by rewriting
// this executable's import table, where the window's code finds them.

#include "boxanswerer.h"
#include "form1.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

// Counts the GDI handles the program makes and frees, then checks that repaints, density changes
// and closing the window leave none over. A Counting object patches the import table when
// constructed and restores it when destroyed. Between the two, calls through the patched imports
// reach the counted functions, which update the shared set and total here and pass the call on
// through the saved real pointers. The test compares the set's size before and after the repaints,
// and uses the total to prove that the calls were really intercepted.
std::set<void *> live; // GDI objects and device contexts made and not yet freed
// Grows with each handle made and does not fall when one is freed, unlike the set's size.
int made = 0;

// Passes the handle through unchanged, so a wrapper can return it directly. A null handle is a
// failed call: nothing was made, so nothing is recorded.
template <typename Handle> Handle noted(Handle handle)
{
    if (handle) {
        live.insert(handle);
        ++made;
    }
    return handle;
}

// These pointers are filled in by Counting::redirect; a counted function may be called only once
// its own pointer is set.
decltype(&CreateFontW) realCreateFontW;
decltype(&CreateCompatibleDC) realCreateCompatibleDC;
decltype(&CreateCompatibleBitmap) realCreateCompatibleBitmap;
decltype(&LoadImageW) realLoadImageW;
decltype(&GetDC) realGetDC;
decltype(&ReleaseDC) realReleaseDC;
decltype(&DeleteObject) realDeleteObject;
decltype(&DeleteDC) realDeleteDC;

HFONT WINAPI countedCreateFontW(int height, int width, int escapement, int orientation, int weight,
                                DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                                DWORD precision, DWORD clipPrecision, DWORD quality, DWORD pitch,
                                LPCWSTR face)
{
    return noted(realCreateFontW(height, width, escapement, orientation, weight, italic, underline,
                                 strikeOut, charSet, precision, clipPrecision, quality, pitch,
                                 face));
}
HDC WINAPI countedCreateCompatibleDC(HDC dc)
{
    return noted(realCreateCompatibleDC(dc));
}
HBITMAP WINAPI countedCreateCompatibleBitmap(HDC dc, int width, int height)
{
    return noted(realCreateCompatibleBitmap(dc, width, height));
}
HANDLE WINAPI countedLoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height,
                                UINT flags)
{
    const HANDLE image = realLoadImageW(instance, name, type, width, height, flags);
    // Icons and cursors also come from this call but are not freed with DeleteObject, so recording
    // them would leave entries that no counted function removes.
    return type == IMAGE_BITMAP ? noted(image) : image;
}
HDC WINAPI countedGetDC(HWND window)
{
    return noted(realGetDC(window));
}
int WINAPI countedReleaseDC(HWND window, HDC dc)
{
    live.erase(dc);
    return realReleaseDC(window, dc);
}
BOOL WINAPI countedDeleteObject(HGDIOBJ object)
{
    // Erasing a handle that was not recorded, such as a brush made by an uncounted call, does
    // nothing.
    live.erase(object);
    return realDeleteObject(object);
}
BOOL WINAPI countedDeleteDC(HDC dc)
{
    live.erase(dc);
    return realDeleteDC(dc);
}

// Points this executable's import of dll!function at replacement; returns what it pointed at.
void *redirectImport(const char *dll, const char *function, void *replacement)
{
    // GetModuleHandleW(nullptr) gives the executable's load address, to which the relative
    // addresses in its headers are added.
    auto *base = reinterpret_cast<BYTE *>(GetModuleHandleW(nullptr));
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(base);
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // The descriptor array carries no count here; an entry whose Name is zero ends it.
    for (auto *module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
         module->Name; ++module) {
        if (_stricmp(reinterpret_cast<const char *>(base + module->Name), dll) != 0)
            continue;
        // The two arrays run in parallel: entry n of the first names the function whose address is
        // in entry n of the second. The names must come from the first, since the loader has
        // overwritten the second with addresses.
        auto *names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + module->OriginalFirstThunk);
        auto *addresses = reinterpret_cast<IMAGE_THUNK_DATA *>(base + module->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++addresses) {
            // An import by ordinal has no name to compare, and its value must not be followed as
            // an address.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto *byName =
                reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char *>(byName->Name), function) != 0)
                continue;
            DWORD protection = 0;
            // The address table may be mapped read-only, where the write below would fault. The
            // old protection is kept and put back afterwards.
            VirtualProtect(&addresses->u1.Function, sizeof(addresses->u1.Function), PAGE_READWRITE,
                           &protection);
            void *original = reinterpret_cast<void *>(addresses->u1.Function);
            addresses->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            VirtualProtect(&addresses->u1.Function, sizeof(addresses->u1.Function), protection,
                           &protection);
            return original;
        }
    }
    // Nothing matched and the table is unchanged; redirect counts this as missing.
    return nullptr;
}

// The counting functions in place while it lives.
class Counting
{
public:
    Counting()
    {
        redirect("gdi32.dll", "CreateFontW", realCreateFontW, countedCreateFontW);
        redirect("gdi32.dll", "CreateCompatibleDC", realCreateCompatibleDC,
                 countedCreateCompatibleDC);
        redirect("gdi32.dll", "CreateCompatibleBitmap", realCreateCompatibleBitmap,
                 countedCreateCompatibleBitmap);
        redirect("gdi32.dll", "DeleteObject", realDeleteObject, countedDeleteObject);
        redirect("gdi32.dll", "DeleteDC", realDeleteDC, countedDeleteDC);
        redirect("user32.dll", "LoadImageW", realLoadImageW, countedLoadImageW);
        redirect("user32.dll", "GetDC", realGetDC, countedGetDC);
        redirect("user32.dll", "ReleaseDC", realReleaseDC, countedReleaseDC);
        // Cleared after the redirections, so that counting starts from zero even if an earlier
        // Counting left entries.
        live.clear();
        made = 0;
    }
    ~Counting()
    {
        // Only imports that were found are listed, so each gets back the address it held before.
        for (const auto &[dll, function, original] : m_redirected)
            redirectImport(dll, function, original);
    }
    Counting(const Counting &) = delete;
    Counting &operator=(const Counting &) = delete;

    // Every function was found in the import table (a missing one would count nothing).
    int missing = 0;

private:
    // Function is deduced from both the saved pointer and the replacement, so a counted function
    // whose signature differs from the real one does not compile.
    template <typename Function>
    void redirect(const char *dll, const char *function, Function &real, Function counted)
    {
        void *original = redirectImport(dll, function, reinterpret_cast<void *>(counted));
        if (!original) {
            ++missing;
            return;
        }
        real = reinterpret_cast<Function>(original);
        m_redirected.push_back({dll, function, original});
    }

    struct Redirected
    {
        const char *dll;
        const char *function;
        void *original;
    };
    std::vector<Redirected> m_redirected;
};

TEST(Win32Gdi, RepaintsAndDensityChangesLeaveNoGdiObjectBehind)
{
    Counting counting;
    ASSERT_EQ(counting.missing, 0);
    auto form = std::make_unique<Form1>(GetModuleHandleW(nullptr));
    form->setQuitWhenClosed(false);
    form->show(SW_SHOWNORMAL);
    pumpUntil([] { return false; }, 50);
    const std::size_t held = live.size(); // the window's fonts
    const int madeBefore = made;

    for (int i = 0; i < 300; ++i)
        RedrawWindow(form->handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    for (UINT dpi : {144u, 120u, 96u}) {
        RECT suggested{0, 0, MulDiv(880, static_cast<int>(dpi), 96),
                       MulDiv(620, static_cast<int>(dpi), 96)};
        SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        RedrawWindow(form->handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    pumpUntil([] { return false; }, 50);
    // Paints make nothing (the picture is drawn straight from the program's image); each
    // density makes its two fonts.
    EXPECT_GE(made - madeBefore, 6) << "the fonts were not counted";
    EXPECT_EQ(live.size(), held);

    form.reset();
    EXPECT_EQ(live.size(), 0u) << "left behind by the closed window";
}

} // namespace
